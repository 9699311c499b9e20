// Actions of productions 213 to 240: labels and case labels, compound statements,
// declaration and statement lists, expression, selection, iteration and jump
// statements. Every statement text ends with ";" CRLF.
#include "translate/ReduceActions.h"

namespace morvane {

namespace {

constexpr std::string_view kEndLine = "end;\r\n";
// The start of a compound statement whose first statement is a case label.
constexpr std::string_view kBeginCase = "Begin \r\nend;";

bool startsWith(const Text& text, std::string_view prefix) {
  return text.view().substr(0, prefix.size()) == prefix;
}

// 220: each label closes the "begin" before it; consecutive labels share one
// selector line: case 1: case 2: x = 1; -> end; 1,2:begin {case} x := 1;
Text caseLabel(Rhs& r) {
  Text value = r.t(1);
  Text statement = r.t(3);
  if (!holdsCaseMarker(statement))
    return join(kEndLine, std::move(value), ":begin {case}", kCrlf, std::move(statement));
  if (startsWith(statement, kEndLine)) dropFront(statement, kEndLine.size());
  return join(kEndLine, std::move(value), ",", std::move(statement));
}

Text defaultLabel(Rhs& r) { return join("end;\r\nelse Begin\r\n", r.t(2), "\r\nend;\r\n"); }

Text compoundWithDeclarations(Rhs& r) { return join("Var \r\n", r.t(1), "Begin end;\r\n"); }

Text compoundWithStatements(Rhs& r) { return join("Begin \r\n", r.t(1), kEndLine); }

Text compoundWithBoth(Rhs& r) { return join("Var \r\n", r.t(1), "\r\nBegin\r\n", r.t(2), kEndLine); }

Text ifThen(Rhs& r) { return join("if ", r.t(2), " then \r\n", r.t(4)); }

// 232: the then-statement loses its final ";" CRLF: no semicolon before else.
Text ifThenElse(Rhs& r) {
  Text thenPart = r.t(4);
  dropBack(thenPart, thenPart.size() >= 3 ? 3 : thenPart.size());
  return join("if ", r.t(2), " then \r\n", std::move(thenPart), "\r\nelse \r\n", r.t(6));
}

// 233: a body that starts as a compound statement whose first statement is a case
// label loses that "Begin " CRLF "end;": the first label has no begin to close.
// Only a body that begins with those 12 characters is cut; one that holds them
// deeper inside (a block opened by a case label) is kept whole.
Text switchStatement(Rhs& r) {
  Text body = r.t(4);
  if (startsWith(body, kBeginCase)) dropFront(body, kBeginCase.size());
  return join("case ", r.t(2), " of \r\n", std::move(body));
}

Text whileLoop(Rhs& r) { return join("While ", r.t(2), " do \r\n", r.t(4)); }

Text doLoop(Rhs& r) { return join("Repeat ", r.t(1), "Until not (", r.t(4), ");\r\n"); }

// 236: a block of the initialisation, then a while loop whose body is the C body
// followed by the step.
Text forLoop(Rhs& r) {
  return join("begin \r\n", r.t(2), ";\r\nwhile ", r.t(4), " do begin\r\n", r.t(8), r.t(6),
              ";\r\nend;\r\nend;\r\n");
}

Text returnStatement(Rhs& r) { return join("Begin\r\nResult := ", r.t(1), ";\r\nExit;\r\nend;\r\n"); }

constexpr ActionRow kRows[] = {
    {213, "statement: labeled_statement", build::pass},
    {214, "statement: compound_statement", build::pass},
    {215, "statement: expression_statement", build::pass},
    {216, "statement: selection_statement", build::pass},
    {217, "statement: iteration_statement", build::pass},
    {218, "statement: jump_statement", build::pass},
    {219, "labeled_statement: tag_name ':' statement", [](Rhs& r) { return join(r.t(0), ":\r\n", r.t(2)); }},
    {220, "labeled_statement: 'case' constant_expression ':' statement", caseLabel},
    {221, "labeled_statement: 'default' ':' statement", defaultLabel},
    {222, "compound_statement: '{' '}'", build::literal, "Begin end;\r\n"},
    {223, "compound_statement: '{' declaration_list '}'", compoundWithDeclarations},
    {224, "compound_statement: '{' statement_list '}'", compoundWithStatements},
    {225, "compound_statement: '{' declaration_list statement_list '}'", compoundWithBoth},
    {226, "declaration_list: declaration", build::pass},
    {227, "declaration_list: declaration_list declaration", build::append},
    {228, "statement_list: statement", build::pass},
    {229, "statement_list: statement_list statement", build::append},
    {230, "expression_statement: expression_opt ';'", build::suffix, ";\r\n"},
    {231, "selection_statement: 'if' '(' expression ')' statement", ifThen},
    {232, "selection_statement: 'if' '(' expression ')' statement 'else' statement", ifThenElse},
    {233, "selection_statement: 'switch' '(' expression ')' statement", switchStatement},
    {234, "iteration_statement: 'while' '(' expression ')' statement", whileLoop},
    {235, "iteration_statement: 'do' statement 'while' '(' expression ')' ';'", doLoop},
    {236, "iteration_statement: 'for' '(' expression_opt ';' expression_opt ';' expression_opt ')' statement",
     forLoop},
    {237, "jump_statement: 'goto' tag_name ';'", [](Rhs& r) { return join("GoTo ", r.t(1), ";\r\n"); }},
    {238, "jump_statement: 'continue' ';'", build::literal, "Continue;\r\n"},
    {239, "jump_statement: 'break' ';'", build::literal, "Break;\r\n"},
    {240, "jump_statement: 'return' expression_opt ';'", returnStatement},
};

}  // namespace

std::span<const ActionRow> statementActions() { return kRows; }

}  // namespace morvane
