// The preprocessor step between and after the two cpp runs, on cpp's own output
// forms: line markers, the directives pass (library lines, one-constant defines),
// the expansion pass (line origins) and the diagnostics.
#include <gtest/gtest.h>

#include "preprocess/PreprocessorPasses.h"

namespace morvane {
namespace {

using preprocessing::LineMarker;

// A marker is "#", a line number and a quoted file name. Any flag 3 after the name marks a system
// header, and escaped quotes in the name are unescaped. "# 1 h.h" (unquoted) and "# \"h.h\"" (no
// number) are not markers.
TEST(PreprocessorPasses, LineMarkers) {
  const struct {
    const char* line;
    bool marker;
    std::int32_t number;
    const char* file;
    bool system;
  } cases[] = {
      {"# 1 \"<stdin>\"", true, 1, "<stdin>", false},
      {"# 12 \"h.h\" 1", true, 12, "h.h", false},
      {"# 1 \"/usr/include/stdio.h\" 1 3 4", true, 1, "/usr/include/stdio.h", true},
      {"# 27 \"/usr/include/stdio.h\" 3 4", true, 27, "/usr/include/stdio.h", true},
      {"# 5 \"a \\\"b\\\".h\" 2", true, 5, "a \"b\".h", false},
      {"# 31 \"x3.h\" 2", true, 31, "x3.h", false},
      {"#define N 10", false, 0, "", false},
      {"#pragma once", false, 0, "", false},
      {"# 1 h.h", false, 0, "", false},
      {"int x;", false, 0, "", false},
      {"# \"h.h\"", false, 0, "", false},
  };
  for (const auto& c : cases) {
    LineMarker marker;
    // Stops before the fields of a marker that was never filled would be compared.
    ASSERT_EQ(preprocessing::parseLineMarker(c.line, marker), c.marker) << c.line;
    if (!c.marker) continue;
    EXPECT_EQ(marker.line, c.number) << c.line;
    EXPECT_EQ(marker.file, c.file) << c.line;
    EXPECT_EQ(marker.systemHeader, c.system) << c.line;
  }
}

TEST(PreprocessorPasses, DirectivesPassLosesTheLibraryAndKeepsConstantNames) {
  // The text mixes line markers with #define and #undef lines as cpp writes them when it keeps
  // directives.
  const std::string output =
      "# 0 \"<stdin>\"\n"
      "# 0 \"<built-in>\"\n"
      "#define __STDC__ 1\n"
      "# 0 \"<command-line>\"\n"
      "#define FROM_COMMAND_LINE 1\n"
      "#define TWICE 2\n"
      "# 1 \"<stdin>\"\n"
      "# 1 \"/usr/include/stdio.h\" 1 3 4\n"
      "#define EOF (-1)\n"
      "extern int printf (const char *, ...);\n"
      "# 2 \"<stdin>\" 2\n"
      "#define N 10\n"
      "#define TITLE \"x\"\n"
      "#define SQ(x) ((x)*(x))\n"
      "#define EXPR (N + 1)\n"
      "#define TWICE 2\n"
      "#define GONE 3\n"
      "#undef GONE\n"
      "#define EMPTY \n"
      "/* a comment over lines\n"
      "#define INSIDE 4\n"
      "*/ int n = N;\n"
      "# 1 \"h.h\" 1\n"
      "#define NEG (-5)\n"
      "# 13 \"<stdin>\" 2\n";
  std::vector<MacroConstant> constants;
  std::vector<std::string> includedFiles;
  // Everything inside the system header stdio.h is dropped except its entry marker. The user's
  // one-constant defines N, TITLE and NEG become empty lines, so later lines keep their numbers.
  // Defines before the first "# 1 \"<stdin>\"" marker stay. TWICE, already defined on the command
  // line, stays, as do GONE (later undefined), EMPTY, the expression EXPR, the function-like SQ
  // and INSIDE (inside a comment).
  const std::string kept = preprocessing::keepUserText(output, constants, &includedFiles);
  // A string constant also keeps its original body with its leading blank, while numbers keep only
  // their value.
  const std::vector<MacroConstant> expected = {{"N", "10"}, {"TITLE", "'x'", " \"x\""}, {"NEG", "-5"}};
  EXPECT_EQ(constants, expected);
  // Each file entered by a marker with flag 1 is listed once in order, system headers included.
  EXPECT_EQ(includedFiles, (std::vector<std::string>{"/usr/include/stdio.h", "h.h"}));
  EXPECT_EQ(kept,
            "# 0 \"<stdin>\"\n"
            "# 0 \"<built-in>\"\n"
            "#define __STDC__ 1\n"
            "# 0 \"<command-line>\"\n"
            "#define FROM_COMMAND_LINE 1\n"
            "#define TWICE 2\n"
            "# 1 \"<stdin>\"\n"
            "# 1 \"/usr/include/stdio.h\" 1 3 4\n"
            "# 2 \"<stdin>\" 2\n"
            "\n"
            "\n"
            "#define SQ(x) ((x)*(x))\n"
            "#define EXPR (N + 1)\n"
            "#define TWICE 2\n"
            "#define GONE 3\n"
            "#undef GONE\n"
            "#define EMPTY \n"
            "/* a comment over lines\n"
            "#define INSIDE 4\n"
            "*/ int n = N;\n"
            "# 1 \"h.h\" 1\n"
            "\n"
            "# 13 \"<stdin>\" 2\n");
}

TEST(PreprocessorPasses, ExpansionPassLinesKnowTheirOrigin) {
  const std::string output =
      "# 0 \"<stdin>\"\n"
      "# 0 \"<built-in>\"\n"
      "# 0 \"<command-line>\"\n"
      "# 1 \"<stdin>\"\n"
      "# 1 \"/usr/include/stdio.h\" 1 3 4\n"
      "\n"
      "# 2 \"<stdin>\" 2\n"
      "# 1 \"inc/a.h\" 1\n"
      "int a;\n"
      "# 1 \"inc/b.h\" 1\n"
      "int b;\n"
      "# 2 \"inc/a.h\" 2\n"
      "int a2;\n"
      "# 3 \"<stdin>\" 2\n"
      "\n"
      "int main() {\n"
      "#pragma pack(1)\n"
      "# 10 \"<stdin>\"\n"
      "return 0; }\n";
  const PreprocessedText text = preprocessing::collectText(output);
  EXPECT_EQ(text.text, "int a;\nint b;\nint a2;\n\nint main() {\n\nreturn 0; }\n");
  const std::vector<SourceLine> expected = {
      {"inc/a.h", 1, 2}, {"inc/b.h", 1, 2}, {"inc/a.h", 2, 2}, {"", 3, 3},
      {"", 4, 4},        {"", 5, 5},        {"", 10, 10},
  };
  EXPECT_EQ(text.lines, expected);
  EXPECT_TRUE(text.constants.empty());
}

// A string constant is replaced by its quoted string only next to a string literal or another such
// constant, even across a line break or after an L prefix. NAME loses its parentheses. Standing
// alone, as a call argument, inside quotes or as part of VERSION_2 it stays; the number N is never
// touched.
TEST(PreprocessorPasses, StringConstantsNextToStringsAreExpanded) {
  const std::vector<MacroConstant> constants = {
      {"VERSION", "'1.0'", " \"1.0\""}, {"NAME", "'tool'", " (\"tool\")"}, {"N", "3"}};
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"printf(\"v\" VERSION \"\\n\");", "printf(\"v\" \"1.0\" \"\\n\");"},
      {"s = NAME VERSION;", "s = \"tool\" \"1.0\";"},
      {"s = VERSION;\nt = L\"x\"\n  NAME;", "s = VERSION;\nt = L\"x\"\n  \"tool\";"},
      {"c = 'VERSION' + N; s = VERSION_2 \"x\";", "c = 'VERSION' + N; s = VERSION_2 \"x\";"},
      {"f(VERSION, \"x\");", "f(VERSION, \"x\");"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    preprocessing::expandJoinedStrings(text, constants);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

// Each LL or ll suffix of an integer constant loses one L and gets a blank in its place, so later
// columns stay where they were. A U before or after the Ls stays too. 08LL is still shortened,
// while floats, names, strings, chars and comments are left alone.
TEST(PreprocessorPasses, LongLongSuffixesLoseOneLAndKeepTheColumns) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a = 10LL;", "a = 10L ;"},
      {"a = 0x1FULL+1ull-2LLU*3llu;", "a = 0x1FUL +1ul -2LU *3lu ;"},
      {"a = 0LL, b = 0xeLL;", "a = 0L , b = 0xeL ;"},
      // Constants that are not long long, names, literals and comments stay.
      {"a = 10L + 10UL + 1.5e+3L + 1e5 + 0x1e+5;", "a = 10L + 10UL + 1.5e+3L + 1e5 + 0x1e+5;"},
      {"x10LL = LL; s = \"10LL\"; c = '1'; /* 10LL */ // 10LL\nb = 7LL;",
       "x10LL = LL; s = \"10LL\"; c = '1'; /* 10LL */ // 10LL\nb = 7L ;"},
      {"a = 1.5LL; b = 08LL;", "a = 1.5LL; b = 08L ;"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    preprocessing::shortenLongLongSuffixes(text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(PreprocessorPasses, DiagnosticsNameTheirPlace) {
  try {
    preprocessing::raiseDiagnostic("<stdin>:4:2: error: #error stop here\n    4 | #error stop here\n");
    // Reached only when nothing was thrown.
    FAIL();
  } catch (const PreprocessorError& e) {
    EXPECT_STREQ(e.what(), "C preprocessor: #error stop here");
    EXPECT_EQ(e.place(), (SourceLine{"", 4, 4}));
    EXPECT_EQ(e.column(), 2);
  }
  try {
    preprocessing::raiseDiagnostic(
        "<stdin>:1:2: warning: something\n"
        "In file included from inc/a.h:3,\n"
        "                 from <stdin>:7:\n"
        "inc/b.h:2:10: fatal error: c.h: No such file or directory\n"
        "compilation terminated.\n");
    FAIL();
  } catch (const PreprocessorError& e) {
    EXPECT_STREQ(e.what(), "C preprocessor: c.h: No such file or directory");
    EXPECT_EQ(e.place(), (SourceLine{"inc/b.h", 2, 7}));
    EXPECT_EQ(e.column(), 10);
  }
  try {
    // With no file, line and column to read, the whole line is reported in the message; the first
    // handler fails the test if a PreprocessorError arrives instead.
    preprocessing::raiseDiagnostic("cpp: error: unrecognized command-line option '-Q'\n");
    FAIL();
  } catch (const PreprocessorError&) {
    FAIL() << "no place to name";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "C preprocessor: cpp: error: unrecognized command-line option '-Q'");
  }
}

}  // namespace
}  // namespace morvane
