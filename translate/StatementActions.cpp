// Actions of the statement productions, statement to jump_statement, and of the
// block_start marker: labels and case labels, compound statements, declaration and
// statement lists, expression, selection, iteration and jump statements. Every
// statement text ends with ";" CRLF.
#include "translate/ReduceActions.h"

namespace morvane {

namespace {

constexpr std::string_view kEndLine = "end;\r\n";
// The start of a compound statement whose first statement is a case label.
constexpr std::string_view kBeginCase = "Begin \r\nend;";

bool startsWith(const Text& text, std::string_view prefix) {
  return text.view().substr(0, prefix.size()) == prefix;
}

// case_label: each label closes the "begin" before it; consecutive labels share one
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

// A compound statement starts with the block_start marker, which has no text.
Text compoundWithDeclarations(Rhs& r) { return join("Var \r\n", r.t(2), "Begin end;\r\n"); }

Text compoundWithStatements(Rhs& r) { return join("Begin \r\n", r.t(2), kEndLine); }

Text compoundWithBoth(Rhs& r) { return join("Var \r\n", r.t(2), "\r\nBegin\r\n", r.t(3), kEndLine); }

Text ifThen(Rhs& r) { return join("if ", r.t(2), " then \r\n", r.t(4)); }

// if_then_else: the then-statement loses its final ";" CRLF: no semicolon before else.
Text ifThenElse(Rhs& r) {
  Text thenPart = r.t(4);
  dropBack(thenPart, thenPart.size() >= 3 ? 3 : thenPart.size());
  return join("if ", r.t(2), " then \r\n", std::move(thenPart), "\r\nelse \r\n", r.t(6));
}

// switch: a body that starts as a compound statement whose first statement is a case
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

// for: a block of the initialisation, then a while loop whose body is the C body
// followed by the step.
Text forLoop(Rhs& r) {
  return join("begin \r\n", r.t(2), ";\r\nwhile ", r.t(4), " do begin\r\n", r.t(8), r.t(6),
              ";\r\nend;\r\nend;\r\n");
}

Text returnStatement(Rhs& r) { return join("Begin\r\nResult := ", r.t(1), ";\r\nExit;\r\nend;\r\n"); }

constexpr ActionRow kRows[] = {
    {prod::kStatementLabeled, "statement: labeled_statement", build::pass},
    {prod::kStatementCompound, "statement: compound_statement", build::pass},
    {prod::kStatementExpression, "statement: expression_statement", build::pass},
    {prod::kStatementSelection, "statement: selection_statement", build::pass},
    {prod::kStatementIteration, "statement: iteration_statement", build::pass},
    {prod::kStatementJump, "statement: jump_statement", build::pass},
    {prod::kLabel, "labeled_statement: tag_name ':' statement",
     [](Rhs& r) { return join(r.t(0), ":\r\n", r.t(2)); }},
    {prod::kCaseLabel, "labeled_statement: 'case' constant_expression ':' statement", caseLabel},
    {prod::kDefaultLabel, "labeled_statement: 'default' ':' statement", defaultLabel},
    {prod::kEmptyCompound, "compound_statement: block_start '{' '}'", build::literal, "Begin end;\r\n"},
    {prod::kCompoundWithDeclarations, "compound_statement: block_start '{' declaration_list '}'",
     compoundWithDeclarations},
    {prod::kCompoundWithStatements, "compound_statement: block_start '{' statement_list '}'",
     compoundWithStatements},
    {prod::kCompoundWithBoth, "compound_statement: block_start '{' declaration_list statement_list '}'",
     compoundWithBoth},
    {prod::kFirstDeclaration, "declaration_list: declaration", build::pass},
    {prod::kNextDeclaration, "declaration_list: declaration_list declaration", build::append},
    {prod::kFirstStatement, "statement_list: statement", build::pass},
    {prod::kNextStatement, "statement_list: statement_list statement", build::append},
    {prod::kExpressionStatement, "expression_statement: expression_opt ';'", build::suffix, ";\r\n"},
    {prod::kIfThen, "selection_statement: 'if' '(' expression ')' statement", ifThen},
    {prod::kIfThenElse, "selection_statement: 'if' '(' expression ')' statement 'else' statement",
     ifThenElse},
    {prod::kSwitch, "selection_statement: 'switch' '(' expression ')' statement", switchStatement},
    {prod::kWhile, "iteration_statement: 'while' '(' expression ')' statement", whileLoop},
    {prod::kDoWhile, "iteration_statement: 'do' statement 'while' '(' expression ')' ';'", doLoop},
    {prod::kFor,
     "iteration_statement: 'for' '(' expression_opt ';' expression_opt ';' expression_opt ')' statement",
     forLoop},
    {prod::kGoto, "jump_statement: 'goto' tag_name ';'",
     [](Rhs& r) { return join("GoTo ", r.t(1), ";\r\n"); }},
    {prod::kContinue, "jump_statement: 'continue' ';'", build::literal, "Continue;\r\n"},
    {prod::kBreak, "jump_statement: 'break' ';'", build::literal, "Break;\r\n"},
    {prod::kReturn, "jump_statement: 'return' expression_opt ';'", returnStatement},
    // Only the typedef-name classifier reacts to it.
    {prod::kBlockStart, "block_start: (empty)", build::literal, ""},
};

}  // namespace

std::span<const ActionRow> statementActions() { return kRows; }

}  // namespace morvane
