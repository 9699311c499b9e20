// Hostile input through the translation driver, at sizes that run in moments (the
// million-deep and 100 MB versions are in fuzz/hostile.sh): deep nesting of every
// kind, long lists, NUL and 8-bit bytes, CR-only and mixed line ends, texts cut off
// inside a comment, a string or a character constant, a binary file, and user type
// files of odd shapes. Each ends with its status, and nothing is left alive.
#include <gtest/gtest.h>

#include <string>

#include "app/core/Translator.h"
#include "engine/EngineError.h"
#include "lexer/Lexeme.h"
#include "parser/ParseStackElement.h"
#include "usertypes/UserTypeFile.h"

namespace morvane {
namespace {

using namespace std::string_literals;

constexpr int kDepth = 20000;

std::string repeat(std::string_view piece, int times) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string numbered(std::string_view before, std::string_view after, std::string_view separator, int times) {
  std::string text;
  for (int i = 1; i <= times; ++i) {
    if (i > 1) text += separator;
    text += before;
    text += std::to_string(i);
    text += after;
  }
  return text;
}

TranslationResult translate(const std::string& text, bool fragment = false, UserTypeRows rows = {}) {
  Translator translator;
  TranslationRequest request;
  request.cText = text;
  request.fragmentMode = fragment;
  request.userTypes = std::move(rows);
  TranslationResult result = translator.translate(request);
  EXPECT_EQ(Lexeme::liveCount(), 0);
  EXPECT_EQ(ParseStackElement::liveCount(), 0);
  return result;
}

TEST(HostileInput, DeepNestingOfEveryKindTranslates) {
  const int n = kDepth;
  const std::string cases[] = {
      "int x = " + repeat("(", n) + "1" + repeat(")", n) + ";\n",
      "void f(void)\n" + repeat("{", n) + repeat("}", n) + "\n",
      "void f(void)\n{\n" + repeat("if (a) ", n) + "x = 1;\n}\n",
      "void f(void)\n{\n" + repeat("if (a) x = 1; else ", n) + "x = 2;\n}\n",
      "void f(void)\n{\n" + repeat("while (a) ", n) + ";\n}\n",
      "int x = " + repeat("(int)", n) + "1;\n",
      "int x = " + repeat("-", n) + "1;\n",
      "int " + repeat("*", n) + "p;\n",
      "int " + repeat("(", n) + "p" + repeat(")", n) + ";\n",
      "int p" + repeat("[1]", n) + ";\n",
      "int " + repeat("(*", n) + "f" + repeat(")()", n) + ";\n",
      "int a[] = " + repeat("{", n) + "1" + repeat("}", n) + ";\n",
      "struct s0 { " + numbered("struct s", " { ", "", n - 1) + "int x; " + repeat("} m; ", n - 1) + "};\n",
      "int x = " + repeat("a ? b : ", n) + "c;\n",
      "void f(void)\n{\n" + repeat("a = ", n) + "1;\n}\n",
      "void f(void)\n{\n" + repeat("g(", n) + repeat(")", n) + ";\n}\n",
  };
  for (const std::string& text : cases) {
    const TranslationResult result = translate(text);
    EXPECT_EQ(result.status, TranslationStatus::Clean) << text.substr(0, 40) << ": " << result.message;
    EXPECT_FALSE(result.pascalText.empty()) << text.substr(0, 40);
  }
}

TEST(HostileInput, LongListsOfEveryKindTranslate) {
  const int n = kDepth;
  const std::string cases[] = {
      numbered("int a", ";\n", "", n),
      "void f(void)\n{\n" + repeat("x = 1;\n", n) + "}\n",
      "void f(" + numbered("int a", "", ", ", n) + ");\n",
      "void f(void)\n{\n g(" + numbered("", "", ",", n) + ");\n}\n",
      "int a[] = {" + numbered("", "", ",", n) + "};\n",
      "int " + numbered("a", "", ", ", n) + ";\n",
      "enum e { " + numbered("E", "", ", ", n) + " };\n",
      "struct s {\n" + numbered(" int m", ";\n", "", n) + "};\n",
      "int x = 1" + repeat(" + 1", n) + ";\n",
      "char *s = " + repeat("\"ab\" ", n) + ";\n",
      "void f(void)\n{\n switch (x) {\n" + numbered(" case ", ": x = 1; break;\n", "", n) + " }\n}\n",
  };
  for (const std::string& text : cases) {
    const TranslationResult result = translate(text);
    EXPECT_EQ(result.status, TranslationStatus::Clean) << text.substr(0, 40) << ": " << result.message;
  }
}

// Every CR is dropped before the lexer, so CR LF, LF CR and mixed line ends give the
// LF text's Pascal text. A lone CR is dropped too: a CR-only file is one line to the
// lexer (here every line ends in ';', so nothing runs together).
TEST(HostileInput, CrOnlyAndMixedLineEndsGiveTheLineFeedResult) {
  const std::string lines = numbered("int a", ";\n", "", 1000);
  std::string crOnly = lines;
  for (char& c : crOnly)
    if (c == '\n') c = '\r';
  std::string mixed;
  const char* const ends[] = {"\n", "\r\n", "\r", "\n\r"};
  for (int i = 1; i <= 1000; ++i) mixed += "int a" + std::to_string(i) + ";" + ends[i % 4];
  const TranslationResult expected = translate(lines);
  ASSERT_EQ(expected.status, TranslationStatus::Clean);
  EXPECT_EQ(translate(crOnly).pascalText, expected.pascalText);
  EXPECT_EQ(translate(mixed).pascalText, expected.pascalText);
}

// What each odd byte or cut-off text ends in: the status, the code and the line.
TEST(HostileInput, BadBytesAndCutOffTextsEndWithTheirError) {
  const std::string body = numbered("int a", ";\n", "", 1000);
  struct Case {
    const char* name;
    std::string text;
    TranslationStatus status;
    std::uint8_t code;  // for an engine error
    std::int32_t line;  // for an engine error
  };
  const Case cases[] = {
      {"a NUL between declarations", "int a;\0int b;\n"s, TranslationStatus::EngineError, code::kInvalidToken,
       1},
      {"a NUL at the very end", body + std::string(1, '\0'), TranslationStatus::EngineError,
       code::kInvalidToken, 1001},
      {"NULs in a string and a comment", "char *s = \"a\0b\";\n/* \0 */\nint c;\n"s, TranslationStatus::Clean,
       0, 0},
      {"an 8-bit letter in a name", "int \xE9t\xE9;\n", TranslationStatus::EngineError, code::kInvalidToken,
       1},
      {"8-bit bytes in a string", "char *s = \"\xE9\xFF\x80\";\n", TranslationStatus::Clean, 0, 0},
      {"a comment open at the end", body + "/* never closed\n", TranslationStatus::Clean, 0, 0},
      {"a string open at the end", body + "char *s = \"never closed", TranslationStatus::EngineError,
       code::kSyncErrNoToken, 1001},
      {"a character constant open at the end", body + "char c = 'x", TranslationStatus::EngineError,
       code::kInvalidToken, 1001},
      {"a block open at the end", "void f(void)\n{\n" + repeat("x = 1;\n", 1000),
       TranslationStatus::EngineError, code::kSyncErrNoToken, 1003},
      {"a PNG image", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10"s, TranslationStatus::EngineError,
       code::kInvalidToken, 1},
      {"blanks only", repeat(" \t\n", 1000), TranslationStatus::EngineError, code::kSyncErrNoToken, 1001},
  };
  for (const Case& c : cases) {
    const TranslationResult result = translate(c.text);
    EXPECT_EQ(result.status, c.status) << c.name << ": " << result.message;
    if (c.status == TranslationStatus::EngineError) {
      EXPECT_EQ(result.code, c.code) << c.name << ": " << result.message;
      EXPECT_EQ(result.line, c.line) << c.name << ": " << result.message;
    }
  }
}

// A user type file of any shape is read: a last C name without its Pascal name, NUL
// bytes in names, no final line end, a line of a megabyte; 100,000 rows are refused
// by the translation with the count.
TEST(HostileInput, UserTypeFilesOfOddShapes) {
  UserTypeGrid grid;
  grid.loadFileText("DWORD\r\nCardinal\r\nHANDLE");
  EXPECT_EQ(grid.rows(), (UserTypeRows{{"DWORD", "Cardinal"}, {"HANDLE", ""}, {"", ""}}));
  EXPECT_EQ(translate("HANDLE h;\n", false, grid.rows()).status, TranslationStatus::Clean);

  grid.loadFileText("A\0B\nP\0Q\n"s);
  EXPECT_EQ(grid.rows().front(), (UserTypeRow{"A\0B"s, "P\0Q"s}));

  const std::string longName(1 << 20, 'T');
  grid.loadFileText(longName + "\nP");
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.cell(0, 0), longName);
  const TranslationResult longResult = translate(longName + " x;\n", false, grid.rows());
  EXPECT_EQ(longResult.status, TranslationStatus::Clean) << longResult.message;

  std::string many;
  for (int i = 1; i <= 100000; ++i) many += "T" + std::to_string(i) + "\r\nP\r\n";
  grid.loadFileText(many);
  EXPECT_EQ(grid.rowCount(), 100001);
  const TranslationResult tooMany = translate("int x;\n", false, grid.rows());
  EXPECT_EQ(tooMany.status, TranslationStatus::OtherError);
  EXPECT_EQ(tooMany.message, "Too many user types: 100000 named rows, at most 256");
}

}  // namespace
}  // namespace morvane
