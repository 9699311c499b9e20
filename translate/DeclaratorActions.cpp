// Actions of the parameter productions (parameter_type_list, parameter_list,
// parameter_declaration) and of the declarator productions, declarator to
// postfix_abstract_declarator: every declarator form (plain, pointer, function, array,
// old-style function, typedef-name and abstract declarators), built inside out.
#include "translate/ReduceActions.h"

namespace morvane {

namespace {

// Every sized array text starts with this prefix, because arrayDimension and mergeArrayDimension
// hand arraySuffix heads that begin with it. mergeArrayDimension tests for it to decide whether an
// earlier suffix can be extended in place. Its nine characters put the first '[' at index 8, so
// the bounds in such texts begin at 9.
constexpr std::string_view kArrayOpen = ": array [";

// The bounds of an array suffix: from after its first "[" (or from its start when it
// has none) to the next "]"; none without one. Texts that sized_array and
// next_array_dimension build remember where that "]" stands.
struct Bounds {
  // Index of the first bounds character, one past the first '['. It is 0 when the text holds no
  // '['. For ': array [0..3-1] of ' it is 9.
  std::size_t begin = 0;
  // Index of the ']' that closes the bounds, so end - begin is their length. In ': array [0..3-1]
  // of ' it is 15, which gives the bounds '0..3-1'.
  std::size_t end = std::string_view::npos;  // npos: no bounds
};

// A remembered offset, set by arraySuffix, is taken as the end without any search. Otherwise the
// end is the first ']' at or after begin. For ': array [0..3-1] of ' the '[' is at 8 and the
// offset is 15, so the bounds span 9 to 15. Without a '[' the search starts at 0. A text with no
// ']' and no offset yields npos.
Bounds boundsOf(const Text& suffix) {
  const std::string_view text = suffix;
  const auto open = text.find('[');
  Bounds bounds;
  bounds.begin = open == std::string_view::npos ? 0 : open + 1;
  bounds.end = hasOffsetNote(suffix) ? offsetNote(suffix) : text.find(']', bounds.begin);
  return bounds;
}

// ": array [" + bounds + "-1] of " with the end of the bounds remembered: the first
// "]" after the one "[" lies in the last expression or in "-1]".
Text arraySuffix(Text head, Text expression) {
  // Taken before the expression is moved into the join; npos when the expression holds no ']'.
  const std::size_t closeInExpression = expression.view().find(']');
  // The expression starts right after the head in the joined text, so its offset there equals the
  // head's length.
  const std::size_t expressionAt = head.size();
  const std::size_t expressionSize = expression.size();
  Text text = join(std::move(head), std::move(expression), "-1] of ");
  // With no ']' in the expression, the offset skips the expression and the '-1' and lands on the
  // ']' of '-1] of '. For a[3], the head ': array [0..' is 12 long and '3' is 1, so the offset is
  // 12 + 1 + 2 = 15. That is the ']' in ': array [0..3-1] of '. Otherwise the offset is the
  // expression's own first ']'.
  setOffsetNote(text, expressionAt + (closeInExpression != std::string_view::npos ? closeInExpression
                                                                                  : expressionSize + 2));
  return text;
}

// sized_array: a[3] -> a: array [0..3-1] of
Text arrayDimension(Rhs& r) { return arraySuffix(join(kArrayOpen, "0.."), r.t(1)); }

// next_array_dimension: m[3][4] -> m: array [0..3-1, 0..4-1] of. The bounds so far
// are what stands between the first "[" and the next "]"; a suffix without size has
// none.
Text mergeArrayDimension(Rhs& r) {
  // Copied into a local so it can be cut and reused as the head of the new suffix.
  Text earlier = r.t(0);
  const Bounds bounds = boundsOf(earlier);
  // When no closing ']' is found, there are no earlier bounds to keep, and the result opens with
  // ', 0..' right after the '['. For example, a text with no '[', no ']' and no offset, such as ':
  // array of', followed by [4] gives ': array [, 0..4-1] of '.
  if (bounds.end == std::string_view::npos) return arraySuffix(join(kArrayOpen, ", 0.."), r.t(2));
  // Both tests hold for every text arraySuffix builds, since each head it is given starts with
  // kArrayOpen. Everything from the ']' on is dropped and the rest is kept. ': array [0..3-1] of '
  // has 20 characters and its ']' at 15, so 5 go. Then [4] yields ': array [0..3-1, 0..4-1] of '
  // with its offset at 23.
  if (bounds.begin == kArrayOpen.size() && earlier.view().substr(0, kArrayOpen.size()) == kArrayOpen) {
    // The text starts as the result does: cut it at the end of its bounds.
    dropBack(earlier, earlier.size() - bounds.end);
    return arraySuffix(join(std::move(earlier), ", 0.."), r.t(2));
  }
  const std::string_view text = earlier;
  // Any other text keeps only its bounds. The characters before the '[' and from the ']' on are
  // left out, and the bounds are copied under a fresh ': array [' prefix.
  return arraySuffix(join(kArrayOpen, text.substr(bounds.begin, bounds.end - bounds.begin), ", 0.."), r.t(2));
}

// var_qualified_pointer, paren_typename_qualified_pointer: * const p -> {CONST} p^ (the qualifier words
// first).
Text qualifiedPointer(Rhs& r) { return join(r.t(1), " ", r.t(2), "^"); }

// plain_typename_qualified_pointer, abstract_qualified_pointer_to: the qualifier words
// and the inner text joined without a blank.
Text qualifiedInnerPointer(Rhs& r) { return join(r.t(1), r.t(2), "^"); }

// Each row ties a production id to its grammar text and a builder. Rows using build::suffix,
// build::binary, build::joinNext, build::typeAfter or build::literal carry a fourth string;
// lambdas and the local helpers carry none. Numbers in the lambdas are symbol positions in the
// production, counted from zero with punctuation included, so in '(' plain_typename_declarator ')'
// declarator_suffix the suffix is 3. A typedef name and its suffix are joined with a blank. A
// parenthesised plain typename declarator and its suffix are joined with a comma inside new
// parentheses.
constexpr ActionRow kRows[] = {
    {prod::kFixedParameters, "parameter_type_list: parameter_list", build::pass},
    {prod::kVariadicParameters, "parameter_type_list: parameter_list ',' '...'", build::suffix,
     "; array of Variant"},
    {prod::kFirstParameter, "parameter_list: parameter_declaration", build::pass},
    {prod::kNextParameter, "parameter_list: parameter_list ',' parameter_declaration", build::binary, ";"},
    {prod::kParameterSpecifierOnly, "parameter_declaration: declaration_specifier", build::pass},
    // the abstract declarator is dropped
    {prod::kParameterSpecifierAbstract, "parameter_declaration: declaration_specifier abstract_declarator",
     build::pass},
    {prod::kParameterSpecifierNamed, "parameter_declaration: declaration_specifier var_declarator",
     build::joinNext, " "},
    {prod::kParameterSpecifierTypedefNamed,
     "parameter_declaration: declaration_specifier param_typename_declarator", build::joinNext, " "},
    {prod::kParameterStorageOnly, "parameter_declaration: storage_qualifier_list", build::pass},
    {prod::kParameterStorageAbstract, "parameter_declaration: storage_qualifier_list abstract_declarator",
     build::joinNext, " "},
    {prod::kParameterStorageNamed, "parameter_declaration: storage_qualifier_list var_declarator",
     build::joinNext, " "},
    {prod::kParameterTypeOnly, "parameter_declaration: type_specifier", build::pass},
    {prod::kParameterTypeAbstract, "parameter_declaration: type_specifier abstract_declarator",
     build::typeAfter, ":"},
    {prod::kParameterTypeNamed, "parameter_declaration: type_specifier var_declarator", build::typeAfter,
     ":"},
    {prod::kParameterTypeTypedefNamed, "parameter_declaration: type_specifier param_typename_declarator",
     build::typeAfter, ":"},
    {prod::kParameterQualifiersOnly, "parameter_declaration: qualifier_list", build::pass},
    {prod::kParameterQualifiersAbstract, "parameter_declaration: qualifier_list abstract_declarator",
     build::typeAfter, ":"},
    {prod::kParameterQualifiersNamed, "parameter_declaration: qualifier_list var_declarator",
     build::typeAfter, ":"},
    {prod::kDeclaratorVar, "declarator: var_declarator", build::pass},
    {prod::kDeclaratorTypename, "declarator: typename_declarator", build::pass},
    {prod::kTypenameDeclaratorParen, "typename_declarator: paren_typename_declarator", build::pass},
    {prod::kTypenameDeclaratorParam, "typename_declarator: param_typename_declarator", build::pass},
    {prod::kTypedefNameDeclarator, "param_typename_declarator: TYPEDEF_NAME", build::token},
    {prod::kTypedefNameWithSuffix, "param_typename_declarator: TYPEDEF_NAME declarator_suffix",
     [](Rhs& r) { return join(r.tok(0), " ", r.t(1)); }},
    {prod::kParamTypenamePlain, "param_typename_declarator: plain_typename_declarator", build::pass},
    {prod::kPlainTypenamePostfix, "plain_typename_declarator: plain_postfix_typename_declarator",
     build::pass},
    {prod::kPlainTypenamePointer, "plain_typename_declarator: '*' param_typename_declarator", build::pointer},
    {prod::kPlainTypenameQualifiedPointer,
     "plain_typename_declarator: '*' qualifier_list param_typename_declarator", qualifiedInnerPointer},
    {prod::kPlainPostfixParenthesised, "plain_postfix_typename_declarator: '(' plain_typename_declarator ')'",
     build::parenthesised},
    {prod::kPlainPostfixWithSuffix,
     "plain_postfix_typename_declarator: '(' plain_typename_declarator ')' declarator_suffix",
     [](Rhs& r) { return join("(", r.t(1), ",", r.t(3), ")"); }},
    {prod::kParenTypenamePostfix, "paren_typename_declarator: paren_postfix_typename_declarator",
     build::pass},
    {prod::kParenTypenamePointerToSimple,
     "paren_typename_declarator: '*' '(' simple_paren_typename_declarator ')'",
     [](Rhs& r) { return join("(", r.t(2), ")^"); }},
    {prod::kParenTypenameQualifiedPointerToSimple,
     "paren_typename_declarator: '*' qualifier_list '(' simple_paren_typename_declarator ')'",
     [](Rhs& r) { return join(r.t(1), "(", r.t(3), ")^"); }},
    {prod::kParenTypenamePointer, "paren_typename_declarator: '*' paren_typename_declarator", build::pointer},
    {prod::kParenTypenameQualifiedPointer,
     "paren_typename_declarator: '*' qualifier_list paren_typename_declarator", qualifiedPointer},
    {prod::kParenPostfixParenthesised, "paren_postfix_typename_declarator: '(' paren_typename_declarator ')'",
     build::parenthesised},
    {prod::kParenPostfixSimpleWithSuffix,
     "paren_postfix_typename_declarator: '(' simple_paren_typename_declarator declarator_suffix ')'",
     [](Rhs& r) { return join("(", r.t(1), r.t(2), ")"); }},
    {prod::kParenPostfixWithSuffix,
     "paren_postfix_typename_declarator: '(' paren_typename_declarator ')' declarator_suffix",
     build::parenSuffix},
    {prod::kSimpleTypedefName, "simple_paren_typename_declarator: TYPEDEF_NAME", build::token},
    {prod::kSimpleParenthesised, "simple_paren_typename_declarator: '(' simple_paren_typename_declarator ')'",
     build::parenthesised},
    {prod::kVarDeclaratorUnary, "var_declarator: unary_var_declarator", build::pass},
    {prod::kVarDeclaratorParen, "var_declarator: paren_var_declarator", build::pass},
    {prod::kUnaryVarPostfix, "unary_var_declarator: postfix_var_declarator", build::pass},
    {prod::kVarPointer, "unary_var_declarator: '*' var_declarator", build::pointer},
    {prod::kVarQualifiedPointer, "unary_var_declarator: '*' qualifier_list var_declarator", qualifiedPointer},
    {prod::kVarWithSuffix, "postfix_var_declarator: paren_var_declarator declarator_suffix", build::append},
    {prod::kPostfixVarParenthesised, "postfix_var_declarator: '(' unary_var_declarator ')'",
     build::parenthesised},
    {prod::kPostfixVarParenthesisedWithSuffix,
     "postfix_var_declarator: '(' unary_var_declarator ')' declarator_suffix", build::parenSuffix},
    {prod::kDeclaratorIdentifier, "paren_var_declarator: IDENTIFIER", build::token},
    {prod::kParenVarParenthesised, "paren_var_declarator: '(' paren_var_declarator ')'",
     build::parenthesised},
    {prod::kKrDeclaratorPostfix, "kr_function_declarator: postfix_kr_function_declarator", build::pass},
    {prod::kKrDeclaratorPointer, "kr_function_declarator: '*' kr_function_declarator", build::pointer},
    // The declarator first, the qualifier words after it, no blank.
    {prod::kKrDeclaratorQualifiedPointer, "kr_function_declarator: '*' qualifier_list kr_function_declarator",
     [](Rhs& r) {
       // Here the declarator comes before the qualifier words, unlike in qualifiedPointer. When
       // the qualifiers read '{CONST}', f(a) under '* const' becomes 'f(a){CONST}^'. Reading the
       // qualifiers into a local first makes sure they are fetched before the declarator, an order
       // that the arguments of a single call would leave unspecified.
       Text qualifiers = r.t(1);
       return join(r.t(2), std::move(qualifiers), "^");
     }},
    {prod::kKrDeclaratorNames, "postfix_kr_function_declarator: paren_var_declarator '(' identifier_list ')'",
     [](Rhs& r) { return join(r.t(0), "(", r.t(2), ")"); }},
    {prod::kKrDeclaratorParenthesised, "postfix_kr_function_declarator: '(' kr_function_declarator ')'",
     build::parenthesised},
    {prod::kKrDeclaratorParenthesisedWithSuffix,
     "postfix_kr_function_declarator: '(' kr_function_declarator ')' declarator_suffix", build::parenSuffix},
    {prod::kAbstractUnary, "abstract_declarator: unary_abstract_declarator", build::pass},
    {prod::kAbstractPostfix, "abstract_declarator: postfix_abstract_declarator", build::pass},
    {prod::kAbstractSuffix, "abstract_declarator: declarator_suffix", build::pass},
    {prod::kSuffixArray, "declarator_suffix: array_suffix", build::pass},
    {prod::kSuffixEmptyParameters, "declarator_suffix: '(' ')'", build::literal, "()"},
    {prod::kSuffixParameters, "declarator_suffix: '(' parameter_type_list ')'", build::parenthesised},
    {prod::kUnsizedArray, "array_suffix: '[' ']'", build::literal, ": array of"},  // no blank after "of"
    {prod::kSizedArray, "array_suffix: '[' constant_expression ']'", arrayDimension},
    {prod::kNextArrayDimension, "array_suffix: array_suffix '[' constant_expression ']'",
     mergeArrayDimension},
    {prod::kAbstractPointer, "unary_abstract_declarator: '*'", build::literal, "^"},
    {prod::kAbstractQualifiedPointer, "unary_abstract_declarator: '*' qualifier_list", build::pointer},
    {prod::kAbstractPointerTo, "unary_abstract_declarator: '*' abstract_declarator", build::pointer},
    {prod::kAbstractQualifiedPointerTo, "unary_abstract_declarator: '*' qualifier_list abstract_declarator",
     qualifiedInnerPointer},
    {prod::kAbstractParenthesisedUnary, "postfix_abstract_declarator: '(' unary_abstract_declarator ')'",
     build::parenthesised},
    {prod::kAbstractParenthesisedPostfix, "postfix_abstract_declarator: '(' postfix_abstract_declarator ')'",
     build::parenthesised},
    {prod::kAbstractParenthesisedSuffix, "postfix_abstract_declarator: '(' declarator_suffix ')'",
     build::parenthesised},
    {prod::kAbstractParenthesisedUnaryWithSuffix,
     "postfix_abstract_declarator: '(' unary_abstract_declarator ')' declarator_suffix", build::parenSuffix},
};

}  // namespace

// The span views the namespace-scope table, which has static storage, so it stays valid for the
// whole run and keeps the table's row order.
std::span<const ActionRow> declaratorActions() { return kRows; }

}  // namespace morvane
