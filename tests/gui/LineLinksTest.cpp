// Linked lines: the lookups both ways, the editors' line numbers of offsets, and in
// the window the soft background that the caret's line gives the other editor's
// lines, for the Free Pascal output (line by line) and the classic output (by
// top-level declaration and statement, its text unchanged).
#include "app/gui/LineLinks.h"
#include "tests/gui/FreePascalTestSupport.h"

namespace morvane::test {
namespace {

using Lines = std::vector<std::int32_t>;

TEST(LineLinks, RunsOfPascalLinesFromOneCLine) {
  // Pascal lines 1..7 from C lines 0, 3, 3, 5, 3, 0, 5.
  const LineLinks links = LineLinks::fromCLines({0, 3, 3, 5, 3, 0, 5});
  ASSERT_EQ(links.links().size(), 4U);
  EXPECT_EQ(links.pascalLinesOf(3), (Lines{2, 3, 5}));
  EXPECT_EQ(links.pascalLinesOf(5), (Lines{4, 7}));
  EXPECT_EQ(links.pascalLinesOf(4), Lines{});
  EXPECT_EQ(links.cLinesOf(1), Lines{});
  EXPECT_EQ(links.cLinesOf(5), Lines{3});
  EXPECT_EQ(links.cLinesOf(8), Lines{});
  EXPECT_TRUE(LineLinks::fromCLines({0, 0}).empty());

  const LineLinks ranges({{2, 4, 1, 2}, {4, 6, 3, 5}});
  EXPECT_EQ(ranges.pascalLinesOf(4), (Lines{1, 2, 3, 4, 5}));
  EXPECT_EQ(ranges.cLinesOf(5), (Lines{4, 5, 6}));
}

TEST(LineLinks, NestedLinksAnswerWithTheNarrowest) {
  // A function (C 1-10, Pascal 1-20), a loop in it (C 3-4, Pascal 5-8) and the
  // loop's body (C 4, Pascal 6-7).
  const LineLinks nested({{1, 10, 1, 20}, {3, 4, 5, 8}, {4, 4, 6, 7}});
  EXPECT_EQ(nested.pascalLinesOf(3), (Lines{5, 6, 7, 8}));
  EXPECT_EQ(nested.pascalLinesOf(4), (Lines{6, 7}));
  EXPECT_EQ(nested.pascalLinesOf(9).size(), 20U);
  EXPECT_EQ(nested.cLinesOf(5), (Lines{3, 4}));
  EXPECT_EQ(nested.cLinesOf(7), Lines{4});
  EXPECT_EQ(nested.cLinesOf(20).size(), 10U);
}

TEST(LineLinks, EditorLinesOfOffsets) {
  struct Case {
    const char* text;
    std::vector<std::size_t> offsets;
    Lines lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\nc", {0, 1, 2, 3, 6}, {1, 1, 1, 2, 3}},
      {"a\nb\rc\r", {0, 2, 4, 6, 99}, {1, 2, 3, 4, 4}},
      {"", {0, 5}, {1, 1}},
      {"a\nb\nc", {4, 0, 2, 4}, {3, 1, 2, 3}},  // in any order
  };
  for (const Case& c : cases) EXPECT_EQ(editorLinesAt(c.text, c.offsets), c.lines) << c.text;
}

int lineHolding(SyntaxMemo* editor, const std::string& text) {
  for (int i = 0; i < editor->lineCount(); ++i)
    if (editor->line(i).find(text) != std::string::npos) return i + 1;
  return 0;
}

void putCaret(SyntaxMemo* editor, int line) {
  editor->setFocus();
  editor->setCursorPosition(line - 1, 0);
  spin(30);  // the editor tells of the caret when it updates
}

TEST_F(FreePascalWindowTest, CaretLinesMarkTheLinesOfTheOtherEditor) {
  window->show();
  translate(
      "int total;\n\nint main(void)\n{\n    total = 7;\n    if (total > 3)\n        total++;\n    return "
      "total;\n}\n");
  ASSERT_EQ(status(), QStringLiteral("Sucess !!!"));
  const int assignment = lineHolding(window->PascalMemo(), "total := 7;");
  const int increment = lineHolding(window->PascalMemo(), "Inc(total)");
  ASSERT_GT(assignment, 0);
  ASSERT_GT(increment, 0);
  EXPECT_TRUE(window->Cmemo()->linkedLines().empty());  // nothing until a caret moves

  putCaret(window->Cmemo(), 5);
  EXPECT_EQ(window->PascalMemo()->linkedLines(), Lines{assignment});
  EXPECT_TRUE(window->Cmemo()->linkedLines().empty());
  putCaret(window->PascalMemo(), increment);
  EXPECT_EQ(window->Cmemo()->linkedLines(), Lines{7});
  EXPECT_TRUE(window->PascalMemo()->linkedLines().empty());
  // The soft background is no line colour: an error's red stays the only one.
  EXPECT_EQ(window->Cmemo()->lineColour(7), window->Cmemo()->defaultBackground());

  // An edit drops the links.
  window->Cmemo()->insertAt(QStringLiteral("\n"), 0, 0);
  EXPECT_TRUE(window->lineLinks().empty());
  EXPECT_TRUE(window->Cmemo()->linkedLines().empty());
}

TEST_F(MainFormTest, ClassicLinksFollowDeclarationsAndStatements) {
  window->show();
  const std::string text = "int x;\r\nint f(int a)\r\n{\r\n  return a + 1;\r\n}\r\n\r\nint y;\r\n";
  TranslationRequest request;
  request.cText = text;
  const TranslationResult expected = Translator().translate(request);
  window->Cmemo()->setWholeText(text);
  window->TranslateProc();
  ASSERT_EQ(window->Status()->text(), QStringLiteral("Sucess !!!"));
  ASSERT_EQ(window->PascalMemo()->wholeText(), expected.pascalText);  // the trace changes no byte

  const int heading = lineHolding(window->PascalMemo(), "function f");
  const int y = lineHolding(window->PascalMemo(), "y:Integer");
  ASSERT_GT(heading, 1);
  ASSERT_GT(y, heading);
  putCaret(window->Cmemo(), 3);  // f's brace: all of f's Pascal lines
  Lines ofF;
  for (int line = heading; line < y; ++line) ofF.push_back(line);
  EXPECT_EQ(window->PascalMemo()->linkedLines(), ofF);
  putCaret(window->PascalMemo(), y);
  EXPECT_EQ(window->Cmemo()->linkedLines(), Lines{7});
  putCaret(window->PascalMemo(), heading);
  EXPECT_EQ(window->Cmemo()->linkedLines(), (Lines{2, 3, 4, 5}));
  // The return statement: its own lines, both ways.
  const int result = lineHolding(window->PascalMemo(), "Result := a + 1;");
  ASSERT_GT(result, heading);
  putCaret(window->Cmemo(), 4);
  EXPECT_EQ(window->PascalMemo()->linkedLines(), (Lines{result - 1, result, result + 1, result + 2}));
  putCaret(window->PascalMemo(), result);
  EXPECT_EQ(window->Cmemo()->linkedLines(), Lines{4});

  // A failed run links the declarations it completed.
  window->Cmemo()->setWholeText("int x;\r\nint y;\r\nint z = ;\r\n");
  window->TranslateProc();
  ASSERT_EQ(window->Status()->text(), QStringLiteral("Error !!!"));
  EXPECT_EQ(window->lineLinks().cLinesOf(lineHolding(window->PascalMemo(), "y:Integer")), Lines{2});
}

}  // namespace
}  // namespace morvane::test
