// Columns of the preprocessed text taken back to the source line, and whole
// positions through the line origins.
#include <gtest/gtest.h>

#include "preprocess/SourcePositions.h"

namespace morvane {
namespace {

TEST(SourcePositions, ColumnsFollowTheTokensOfTheSourceLine) {
  const struct {
    const char* seen;
    const char* source;
    std::int32_t line;
    std::int32_t column;
    std::int32_t expected;
  } cases[] = {
      // cpp joined the blanks: the token keeps its source column.
      {"int a = 1 ;", "int   a  =  1 ;", 1, 9, 13},
      {"int a = 1 ;", "int   a  =  1 ;", 1, 10, 14},  // just after the token
      // A comment dropped before the tokens.
      {"                  int a;", "    /* comment */ int a;", 1, 23, 23},
      {" int b c;", "/* x */ int b c;", 1, 8, 15},
      // The line starts inside a comment opened on an earlier line.
      {"int c;", "/* one\n two */ int c;", 2, 5, 13},
      // A macro was expanded: the column goes to the macro's name.
      {"int c = ((3)*(3)) ;", "int c = SQ(3) ;", 1, 15, 9},
      {"int c = ((3)*(3)) x;", "int c = SQ(3) x;", 1, 19, 9},
      // Before every token, or no source tokens: unchanged.
      {"   int a;", "int a;", 1, 2, 2},
      {"int a;", "", 1, 4, 4},
      // Strings and character constants are one token each.
      {"char *s = \"a b\" x;", "char *s =   \"a b\" x;", 1, 17, 19},
      {"c = ' ' y;", "c =  ' '  y;", 1, 9, 11},
      // The line comment ends the source tokens: the preprocessed line is longer.
      {"int a; int b;", "int a; // int b;", 1, 12, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sourceColumn(c.seen, c.source, c.line, c.column), c.expected) << c.seen << " | " << c.source;
  }
}

TEST(SourcePositions, PositionsGoThroughTheLineOrigins) {
  PreprocessedText text;
  text.text = "int h ;\nint a = 1 ;\n";
  text.lines = {{"inc/h.h", 4, 2}, {"", 5, 5}};
  const std::string cText = "#include <stdio.h>\n#include \"inc/h.h\"\n\n\nint   a = 1;\n";
  const SourceReader reader = [](const std::string& file) {
    return file == "inc/h.h" ? std::string("\n\n\n  int  h ;\n") : std::string();
  };
  const SourcePosition inMain = mapToSource(text, cText, 2, 7, reader);
  EXPECT_EQ(inMain.file, "");
  EXPECT_EQ(inMain.line, 5);
  EXPECT_EQ(inMain.column, 9);
  EXPECT_EQ(inMain.textLine, 5);
  const SourcePosition inHeader = mapToSource(text, cText, 1, 5, reader);
  EXPECT_EQ(inHeader.file, "inc/h.h");
  EXPECT_EQ(inHeader.line, 4);
  EXPECT_EQ(inHeader.column, 8);
  EXPECT_EQ(inHeader.textLine, 2);
  // Past the last line: the last line's file goes on.
  const SourcePosition after = mapToSource(text, cText, 4, 1, reader);
  EXPECT_EQ(after.file, "");
  EXPECT_EQ(after.line, 7);
  EXPECT_EQ(after.column, 1);
}

}  // namespace
}  // namespace morvane
