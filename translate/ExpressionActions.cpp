// Actions of the expression productions, postfix_expression to expression_opt:
// postfix, unary, cast, binary, conditional, assignment and comma expressions. Only
// comparisons add parentheses of their own.
#include "translate/ReduceActions.h"

namespace morvane {

namespace {

// a[i][j] -> a[i,j]: a further subscript finds the "]" that ends the text so far.
// Only the last character is looked at.
Text mergeSubscript(Rhs& r) {
  // Copied into a local so its last character can be replaced in place.
  Text text = r.t(0);
  // The empty test guards back(). A text ending in ']' already carries a subscript, so a[i]
  // followed by [j] has its ']' turned into ',' and becomes a[i,j]. A third subscript extends it
  // again to a[i,j,k]. Any other text, such as a call f(x), gets a new bracket pair.
  if (!text.empty() && text.back() == ']') {
    setBack(text, ',');
    // The ',' now stands where the ']' was, so the new index follows it and a single ']' closes
    // the whole list.
    return join(std::move(text), r.t(2), "]");
  }
  return join(std::move(text), "[", r.t(2), "]");
}

// *p -> p^: the dereference follows its operand; the other operators precede it.
Text unaryOperator(Rhs& r) {
  // The operator texts come from the unary_operator rows: '@', '^', '+', '-' and 'not '. Only '^'
  // is placed after its operand, so *p gives p^, while &x gives @x and !x gives not x.
  Text op = r.t(0);
  Text operand = r.t(1);
  if (op == "^") return join(std::move(operand), std::move(op));
  return join(std::move(op), std::move(operand));
}

// (char)c -> Char(c); a cast to plain void keeps the marker before the operand.
Text cast(Rhs& r) {
  Text type = r.t(1);
  // Only a type text equal to kVoidMarker as a whole takes this branch, and its operand follows
  // with no parentheses. Any other type wraps the operand, so type Char with operand c gives
  // Char(c).
  if (type == kVoidMarker) return join(std::move(type), r.t(3));
  return join(std::move(type), "(", r.t(3), ")");
}

// x = y -> x := y; x += 2 -> x := x + 2 (the target repeated, no parentheses).
Text assignment(Rhs& r) {
  Text target = r.t(0);
  Text op = r.t(1);
  Text value = r.t(2);
  // Only the plain '=' row yields exactly '='. Every compound row yields a spaced operator, so
  // '+=' gives ' + ' and '%=' gives ' mod '.
  if (op == "=") return join(std::move(target), " := ", std::move(value));
  // Both copies of the target are moved into the join, so one copy is made beforehand. Target x,
  // operator ' + ' and value 2 give x := x + 2.
  Text again = target;
  return join(std::move(target), " := ", std::move(again), std::move(op), std::move(value));
}

// Positions 0, 2 and 4 skip the '?' and ':' tokens. So c ? a : b gives '{ATTENTION!!! Logical
// Expression} if c then {argument} := a else {argument} := b'.
Text conditional(Rhs& r) {
  return join("{ATTENTION!!! Logical Expression} if ", r.t(0), " then {argument} := ", r.t(2),
              " else {argument} := ", r.t(4));
}

// The list nests to the left, so each further comma puts another marker in front. a, b, c becomes
// the marker twice, then 'a;', kCrlf, 'b;', kCrlf, 'c'.
Text comma(Rhs& r) { return join("{ATTENTION!!! Comma expression}", r.t(0), ";", kCrlf, r.t(2)); }

// Each row ties a production id to its grammar text and a builder. Rows for build::binary,
// build::binaryParen and build::literal carry a fourth string; lambdas and the local helpers carry
// none. Bitwise and logical forms map to the same text: '&' and '&&' both give ' and ', '|' and
// '||' both give ' or ', and '~' and '!' both give 'not '. '++' and '--' become Inc( ) and Dec( )
// in both positions, and only the prefix forms carry a marker. The assignment_operator literals
// are the texts that assignment() tests against '='.
constexpr ActionRow kRows[] = {
    {prod::kPostfixFromPrimary, "postfix_expression: primary_expression", build::pass},
    {prod::kSubscript, "postfix_expression: postfix_expression '[' expression ']'", mergeSubscript},
    // a call without arguments loses its parentheses
    {prod::kCallWithoutArguments, "postfix_expression: postfix_expression '(' ')'", build::pass},
    {prod::kCallWithArguments, "postfix_expression: postfix_expression '(' argument_expression_list ')'",
     [](Rhs& r) { return join(r.t(0), "(", r.t(2), ")"); }},
    {prod::kMember, "postfix_expression: postfix_expression '.' member_name", build::binary, "."},
    {prod::kPointerMember, "postfix_expression: postfix_expression '->' member_name", build::binary, "^."},
    {prod::kPostIncrement, "postfix_expression: postfix_expression '++'",
     [](Rhs& r) { return join("Inc(", r.t(0), ")"); }},
    {prod::kPostDecrement, "postfix_expression: postfix_expression '--'",
     [](Rhs& r) { return join("Dec(", r.t(0), ")"); }},
    {prod::kMemberIdentifier, "member_name: IDENTIFIER", build::token},
    {prod::kMemberTypedefName, "member_name: TYPEDEF_NAME",
     [](Rhs& r) { return join(r.tok(0), "{ATTENTION!!! Type definition here}"); }},
    {prod::kFirstArgument, "argument_expression_list: assignment_expression", build::pass},
    {prod::kNextArgument, "argument_expression_list: argument_expression_list ',' assignment_expression",
     build::binary, ","},
    {prod::kUnaryFromPostfix, "unary_expression: postfix_expression", build::pass},
    {prod::kPreIncrement, "unary_expression: '++' unary_expression",
     [](Rhs& r) { return join("Inc(", r.t(1), ") {ATTENTION!!! Prefix expression}"); }},
    {prod::kPreDecrement, "unary_expression: '--' unary_expression",
     [](Rhs& r) { return join("Dec(", r.t(1), ") {ATTENTION!!! Prefix expression}"); }},
    {prod::kUnaryOperation, "unary_expression: unary_operator cast_expression", unaryOperator},
    {prod::kSizeofExpression, "unary_expression: 'sizeof' unary_expression",
     [](Rhs& r) { return join("sizeof(", r.t(1), ")"); }},
    {prod::kSizeofType, "unary_expression: 'sizeof' '(' type_name ')'",
     [](Rhs& r) { return join("sizeof(", r.t(2), ")"); }},
    {prod::kAddressOf, "unary_operator: '&'", build::literal, "@"},
    {prod::kDereference, "unary_operator: '*'", build::literal, "^"},
    {prod::kUnaryPlus, "unary_operator: '+'", build::literal, "+"},
    {prod::kUnaryMinus, "unary_operator: '-'", build::literal, "-"},
    {prod::kBitwiseNot, "unary_operator: '~'", build::literal, "not "},
    {prod::kLogicalNot, "unary_operator: '!'", build::literal, "not "},
    {prod::kCastFromUnary, "cast_expression: unary_expression", build::pass},
    {prod::kCast, "cast_expression: '(' type_name ')' cast_expression", cast},
    {prod::kMultiplicativeFromCast, "multiplicative_expression: cast_expression", build::pass},
    {prod::kMultiply, "multiplicative_expression: multiplicative_expression '*' cast_expression",
     build::binary, " * "},
    {prod::kDivide, "multiplicative_expression: multiplicative_expression '/' cast_expression", build::binary,
     " / "},
    {prod::kModulo, "multiplicative_expression: multiplicative_expression '%' cast_expression", build::binary,
     " mod "},
    {prod::kAdditiveFromMultiplicative, "additive_expression: multiplicative_expression", build::pass},
    {prod::kAdd, "additive_expression: additive_expression '+' multiplicative_expression", build::binary,
     " + "},
    {prod::kSubtract, "additive_expression: additive_expression '-' multiplicative_expression", build::binary,
     " - "},
    {prod::kShiftFromAdditive, "shift_expression: additive_expression", build::pass},
    {prod::kShiftLeft, "shift_expression: shift_expression '<<' additive_expression", build::binary, " shl "},
    {prod::kShiftRight, "shift_expression: shift_expression '>>' additive_expression", build::binary,
     " shr "},
    {prod::kRelationalFromShift, "relational_expression: shift_expression", build::pass},
    {prod::kLess, "relational_expression: relational_expression '<' shift_expression", build::binaryParen,
     " < "},
    {prod::kGreater, "relational_expression: relational_expression '>' shift_expression", build::binaryParen,
     " > "},
    {prod::kLessOrEqual, "relational_expression: relational_expression '<=' shift_expression",
     build::binaryParen, " <= "},
    {prod::kGreaterOrEqual, "relational_expression: relational_expression '>=' shift_expression",
     build::binaryParen, " >= "},
    {prod::kEqualityFromRelational, "equality_expression: relational_expression", build::pass},
    {prod::kEqual, "equality_expression: equality_expression '==' relational_expression", build::binaryParen,
     " = "},
    {prod::kNotEqual, "equality_expression: equality_expression '!=' relational_expression",
     build::binaryParen, " <> "},
    {prod::kAndFromEquality, "and_expression: equality_expression", build::pass},
    {prod::kBitwiseAnd, "and_expression: and_expression '&' equality_expression", build::binary, " and "},
    {prod::kExclusiveOrFromAnd, "exclusive_or_expression: and_expression", build::pass},
    {prod::kBitwiseXor, "exclusive_or_expression: exclusive_or_expression '^' and_expression", build::binary,
     " xor "},
    {prod::kInclusiveOrFromExclusiveOr, "inclusive_or_expression: exclusive_or_expression", build::pass},
    {prod::kBitwiseOr, "inclusive_or_expression: inclusive_or_expression '|' exclusive_or_expression",
     build::binary, " or "},
    {prod::kLogicalAndFromInclusiveOr, "logical_and_expression: inclusive_or_expression", build::pass},
    {prod::kLogicalAnd, "logical_and_expression: logical_and_expression '&&' inclusive_or_expression",
     build::binary, " and "},
    {prod::kLogicalOrFromLogicalAnd, "logical_or_expression: logical_and_expression", build::pass},
    {prod::kLogicalOr, "logical_or_expression: logical_or_expression '||' logical_and_expression",
     build::binary, " or "},
    {prod::kConditionalFromLogicalOr, "conditional_expression: logical_or_expression", build::pass},
    {prod::kConditional,
     "conditional_expression: logical_or_expression '?' expression ':' conditional_expression", conditional},
    {prod::kAssignmentFromConditional, "assignment_expression: conditional_expression", build::pass},
    {prod::kAssignment, "assignment_expression: unary_expression assignment_operator assignment_expression",
     assignment},
    {prod::kAssign, "assignment_operator: '='", build::literal, "="},
    {prod::kMultiplyAssign, "assignment_operator: '*='", build::literal, " * "},
    {prod::kDivideAssign, "assignment_operator: '/='", build::literal, " / "},
    {prod::kModuloAssign, "assignment_operator: '%='", build::literal, " mod "},
    {prod::kAddAssign, "assignment_operator: '+='", build::literal, " + "},
    {prod::kSubtractAssign, "assignment_operator: '-='", build::literal, " - "},
    {prod::kShiftLeftAssign, "assignment_operator: '<<='", build::literal, " shl "},
    {prod::kShiftRightAssign, "assignment_operator: '>>='", build::literal, " shr "},
    {prod::kAndAssign, "assignment_operator: '&='", build::literal, " and "},
    {prod::kXorAssign, "assignment_operator: '^='", build::literal, " xor "},
    {prod::kOrAssign, "assignment_operator: '|='", build::literal, " or "},
    {prod::kExpressionFromAssignment, "expression: assignment_expression", build::pass},
    {prod::kComma, "expression: expression ',' assignment_expression", comma},
    {prod::kConstantExpression, "constant_expression: conditional_expression", build::pass},
    {prod::kNoExpression, "expression_opt: (empty)", build::literal, ""},
    {prod::kSomeExpression, "expression_opt: expression", build::pass},
};

}  // namespace

// The span views the namespace-scope table, which has static storage, so it stays valid for the
// whole run.
std::span<const ActionRow> expressionActions() { return kRows; }

}  // namespace morvane
