// The classic output's line links without a window: the trace of a run over
// functions whose statements keep their text, have it cut by the enclosing action
// or repeated nearby, and over deep nesting; and the placement of statement texts
// in a declaration's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/Translator.h"
#include "app/gui/ClassicLineTrace.h"
#include "app/gui/StatementPlacement.h"

namespace morvane::test {
namespace {

using Lines = std::vector<std::int32_t>;

Lines range(std::int32_t first, std::int32_t last) {
  Lines lines;
  for (std::int32_t line = first; line <= last; ++line) lines.push_back(line);
  return lines;
}

struct Traced {
  TranslationStatus status = TranslationStatus::Clean;
  std::string pascal;  // the unit's text, which the links are over
  LineLinks links;
};

Traced trace(const std::string& c, bool statements = true) {
  TranslationRequest request;
  request.cText = c;
  ClassicLineTrace lineTrace;
  lineTrace.attachTo(request, statements);
  Translator translator;
  Traced traced;
  traced.status = translator.translate(request).status;
  traced.pascal = std::string(translator.outputText());
  traced.links = lineTrace.links(translator.outputText());
  return traced;
}

// A line on one side and the lines that the caret there marks on the other.
struct Across {
  std::int32_t line;
  Lines other;
};

TEST(ClassicLineTrace, StatementsLinkTheirOwnLines) {
  const Traced traced = trace(
      "int f(int a)\n"               // 1
      "{\n"                          // 2
      "  int i;\n"                   // 3
      "  if (a > 1)\n"               // 4
      "    a = 2;\n"                 // 5  the then-part loses its ";" CRLF
      "  else\n"                     // 6
      "    a = 3;\n"                 // 7
      "  while (a < 10)\n"           // 8
      "  {\n"                        // 9
      "    a++;\n"                   // 10
      "  }\n"                        // 11
      "  for (i = 0; i < 3; i++)\n"  // 12
      "    a = a + i;\n"             // 13
      "  switch (a)\n"               // 14
      "  {\n"                        // 15
      "  case 1:\n"                  // 16 the first label loses its "end;"
      "    a = 4;\n"                 // 17
      "    break;\n"                 // 18
      "  case 2:\n"                  // 19
      "    a = 5;\n"                 // 20
      "  }\n"                        // 21
      "  {\n"                        // 22
      "    { a = 7; }\n"             // 23
      "  }\n"                        // 24
      "  return a;\n"                // 25
      "}\n");                        // 26
  ASSERT_EQ(traced.status, TranslationStatus::Clean);
  // The output, line by line, that the links below are about.
  ASSERT_EQ(
      traced.pascal,
      "function f(a:Integer):Integer;\r\nVar \r\ni:Integer;\r\n\r\nBegin\r\n"                      // 1-5
      "if (a > 1) then \r\na := 2\r\nelse \r\na := 3;\r\n"                                         // 6-9
      "While (a < 10) do \r\nBegin \r\nInc(a);\r\nend;\r\n"                                        // 10-13
      "begin \r\ni := 0;\r\nwhile (i < 3) do begin\r\na := a + i;\r\nInc(i);\r\nend;\r\nend;\r\n"  // 14-20
      "case a of \r\n\r\n1:begin {case}\r\na := 4;\r\nBreak;\r\nend;\r\n"                          // 21-26
      "2:begin {case}\r\na := 5;\r\nend;\r\n"                                                      // 27-29
      "Begin \r\nBegin \r\na := 7;\r\nend;\r\nend;\r\n"                                            // 30-34
      "Begin\r\nResult := a;\r\nExit;\r\nend;\r\nend;\r\n");                                       // 35-39
  const Across fromC[] = {
      {1, range(1, 39)},   {3, range(1, 39)},   {4, range(6, 9)},    {5, range(6, 9)},    {7, {9}},
      {8, range(10, 13)},  {10, {12}},          {12, range(14, 20)}, {13, {17}},          {14, range(21, 29)},
      {16, range(21, 29)}, {17, {24}},          {18, {25}},          {19, range(26, 28)}, {20, {28}},
      {22, range(30, 34)}, {23, range(31, 33)}, {25, range(35, 38)}, {26, range(1, 39)},
  };
  for (const Across& c : fromC) EXPECT_EQ(traced.links.pascalLinesOf(c.line), c.other) << "C line " << c.line;
  const Across fromPascal[] = {
      {2, range(1, 26)},   {6, range(4, 7)},    {7, range(4, 7)}, {9, {7}},
      {12, {10}},          {16, range(12, 13)}, {17, {13}},       {18, range(12, 13)},
      {23, range(14, 21)}, {26, range(19, 20)}, {32, {23}},       {36, {25}},
  };
  for (const Across& p : fromPascal)
    EXPECT_EQ(traced.links.cLinesOf(p.line), p.other) << "Pascal line " << p.line;
}

TEST(ClassicLineTrace, RepeatedTextIsNeverLinkedToTheWrongCopy) {
  // The then-part's cut text is whole in the else-part; the for loop's body is whole
  // in its step; the second label's text loses its "end;" to the first: each is left
  // to the statement around it, and the else-part and the label's statement keep
  // their own lines.
  const Traced traced = trace(
      "void f(void)\n"               // 1
      "{\n"                          // 2
      "  int i;\n"                   // 3
      "  if (i)\n"                   // 4
      "    g();\n"                   // 5
      "  else\n"                     // 6
      "    g();\n"                   // 7
      "  for (i = 0; i < 3; g())\n"  // 8
      "    g();\n"                   // 9
      "  switch (i)\n"               // 10
      "  {\n"                        // 11
      "  case 1:\n"                  // 12
      "  case 2:\n"                  // 13
      "    g();\n"                   // 14
      "  }\n"                        // 15
      "}\n");
  ASSERT_EQ(traced.status, TranslationStatus::Clean);
  // Pascal: 6 "if i then", 7 "g", 8 "else", 9 "g;", 10-16 the for block (13 the
  // body "g;", 14 the step "g;"), 17-21 the case, 19 "1,2:begin {case}", 20 "g;".
  const Across fromC[] = {
      {5, range(6, 9)}, {7, {9}}, {9, range(10, 16)}, {12, range(17, 21)}, {13, range(17, 21)}, {14, {20}},
  };
  for (const Across& c : fromC) EXPECT_EQ(traced.links.pascalLinesOf(c.line), c.other) << "C line " << c.line;
  EXPECT_EQ(traced.links.cLinesOf(13), range(8, 9));
  EXPECT_EQ(traced.links.cLinesOf(14), range(8, 9));
}

TEST(ClassicLineTrace, DeepNestingLinksTheInnerStatements) {
  // 10,000 blocks and 3,000 ifs inside each other: the trace keeps no stack of its
  // own beyond the parser's, and the outer statements, too long to keep, are left to
  // the function's link.
  constexpr int kBlocks = 10000;
  constexpr int kIfs = 3000;
  std::string c = "int x;\nvoid f(void)\n";
  for (int i = 0; i < kBlocks; ++i) c += "{\n";
  for (int i = 0; i < kIfs; ++i) c += "if (x)\n";
  c += "x = 1;\n";
  for (int i = 0; i < kBlocks; ++i) c += "}\n";
  const Traced traced = trace(c);
  ASSERT_EQ(traced.status, TranslationStatus::Clean);
  // Pascal has the lines of C up to the statement: x, the heading, a Begin a block,
  // an if line an if.
  const std::int32_t statementLine = 3 + kBlocks + kIfs;
  EXPECT_EQ(traced.links.pascalLinesOf(statementLine), Lines{statementLine});
  EXPECT_EQ(traced.links.cLinesOf(statementLine), Lines{statementLine});
  EXPECT_EQ(traced.links.pascalLinesOf(statementLine - 1), range(statementLine - 1, statementLine));
  const auto pascalLines =
      static_cast<std::int32_t>(std::count(traced.pascal.begin(), traced.pascal.end(), '\n'));
  EXPECT_EQ(traced.links.pascalLinesOf(3), range(2, pascalLines));  // the outer block: all of f
}

TEST(ClassicLineTrace, FailedRunLinksTheStatementsOfCompletedDeclarations) {
  const Traced traced = trace("int f(void)\n{\n  return 1;\n}\nint g(void)\n{\n  return ;\n  x = ;\n}\n");
  ASSERT_EQ(traced.status, TranslationStatus::EngineError);
  EXPECT_EQ(traced.links.pascalLinesOf(3), range(3, 6));
  EXPECT_EQ(traced.links.pascalLinesOf(7), Lines{});
}

TEST(ClassicLineTrace, DeclarationsOnlyTraceLinksEachDeclarationWhole) {
  // What a large live run traces: a statement's line marks its whole function, and
  // the declarations split the text as the full trace splits it.
  const std::string c = "int x;\nint f(void)\n{\n  x = 1;\n  return x;\n}\nint y;\n";
  const Traced whole = trace(c, false);
  const Traced full = trace(c);
  ASSERT_EQ(whole.status, TranslationStatus::Clean);
  const auto pascalLines =
      static_cast<std::int32_t>(std::count(whole.pascal.begin(), whole.pascal.end(), '\n'));
  const Lines ofX = whole.links.pascalLinesOf(1);
  ASSERT_FALSE(ofX.empty());
  const Lines ofF = whole.links.pascalLinesOf(4);
  ASSERT_FALSE(ofF.empty());
  EXPECT_EQ(whole.links.pascalLinesOf(2), ofF);
  EXPECT_EQ(whole.links.pascalLinesOf(5), ofF);
  EXPECT_EQ(ofF.front(), ofX.back() + 1);
  EXPECT_EQ(whole.links.pascalLinesOf(7), range(ofF.back() + 1, pascalLines));
  EXPECT_EQ(full.links.pascalLinesOf(2), ofF);
  EXPECT_LT(full.links.pascalLinesOf(4).size(), ofF.size());
}

TEST(StatementPlacement, PlacesEachTextAtItsOwnCopy) {
  // The same statement thrice, given in any order; one whose text is not there; one
  // far inside a long text, beyond a search's first reach from either end.
  const std::string padding(3 * kStatementSearchReach, ' ');
  const std::string declaration = "Begin \r\nx;\r\nx;\r\nx;\r\n" + padding + "y;\r\n" + padding + "end;\r\n";
  const std::vector<StatementText> statements = {
      {3, 4, "x;\r\n"}, {1, 2, "x;\r\n"}, {7, 8, "z;\r\n"}, {5, 6, "x;\r\n"}, {9, 10, "y;\r\n"},
  };
  const std::size_t farAway = 20 + padding.size();
  EXPECT_EQ(placeStatements(declaration, statements),
            (std::vector<std::size_t>{12, 8, kNotPlaced, 16, farAway}));
}

}  // namespace
}  // namespace morvane::test
