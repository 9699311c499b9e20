// Actions of the constant, string_literal_list, string_literal and primary_expression
// productions: constants (written by pascalConstant), string literals, identifiers and
// parentheses.
#include "translate/CConstants.h"
#include "translate/ReduceActions.h"

namespace morvane {

namespace {

namespace tok = cgrammar::tok;

// The constant token of the production's one child, as pascalConstant writes it.
template <std::int32_t kToken>
Text constant(Rhs& r) {
  // The one child is the constant token; pascalConstant is given the token kind from the template
  // argument, so each constant row has its own instantiation. When no conversion comes back,
  // value_or gives an empty text, and textOf copies the bytes and counts any case markers in them.
  return textOf(pascalConstant(kToken, r.tok(0)).value_or(std::string()));
}

// Child 1 is the STRING_TEXT between STRING_OPEN and STRING_CLOSE, so the two quote tokens are
// skipped. The text is converted as a kStringText token, whatever the delimiters were.
Text stringLiteral(Rhs& r) {
  return textOf(pascalConstant(tok::kStringText, r.tok(1)).value_or(std::string()));
}

// Adjacent string literals are joined by build::joinNext with the row's arg between them. For
// example, two literals become the first text, then " + ", then the second. The parenthesised
// primary keeps its parentheses around child 1, the expression.
constexpr ActionRow kRows[] = {
    {prod::kHexConstant, "constant: HEX_CONSTANT", constant<tok::kHexConstant>},
    {prod::kOctalConstant, "constant: OCTAL_CONSTANT", constant<tok::kOctalConstant>},
    {prod::kDecimalConstant, "constant: DECIMAL_CONSTANT", constant<tok::kDecimalConstant>},
    {prod::kFloatDotConstant, "constant: FLOAT_DOT_CONSTANT", constant<tok::kFloatDotConstant>},
    {prod::kFloatFractionConstant, "constant: FLOAT_FRACTION_CONSTANT",
     constant<tok::kFloatFractionConstant>},
    {prod::kFloatExponentConstant, "constant: FLOAT_EXPONENT_CONSTANT",
     constant<tok::kFloatExponentConstant>},
    {prod::kCharConstant, "constant: CHAR_CONSTANT", constant<tok::kCharConstant>},
    {prod::kCharOctalConstant, "constant: CHAR_OCTAL_CONSTANT", constant<tok::kCharOctalConstant>},
    {prod::kCharHexConstant, "constant: CHAR_HEX_CONSTANT", constant<tok::kCharHexConstant>},
    {prod::kFirstStringLiteral, "string_literal_list: string_literal", build::pass},
    {prod::kNextStringLiteral, "string_literal_list: string_literal_list string_literal", build::joinNext,
     " + "},
    {prod::kStringLiteral, "string_literal: STRING_OPEN STRING_TEXT STRING_CLOSE", stringLiteral},
    {prod::kPrimaryIdentifier, "primary_expression: IDENTIFIER", build::token},
    {prod::kPrimaryConstant, "primary_expression: constant", build::pass},
    {prod::kPrimaryStrings, "primary_expression: string_literal_list", build::pass},
    {prod::kPrimaryParenthesised, "primary_expression: '(' expression ')'", build::parenthesised},
};

}  // namespace

// The span views a static array. The rows therefore outlive every caller, and the dispatch table
// can hold pointers to them.
std::span<const ActionRow> literalActions() { return kRows; }

}  // namespace morvane
