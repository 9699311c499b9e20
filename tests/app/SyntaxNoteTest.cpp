// The note after a syntax error: the offending token at its own place and the tokens
// the C grammar takes there (worked out through default reductions), with and
// without the preprocessor, and the engine's message left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/Translator.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

using Words = std::vector<std::string>;

// The six tokens the grammar accepts right after a file-scope declarator such as "int b". Both
// cases that stop just after one share this list.
const Words kDeclaratorFollowers = {"'['", "'('", "'{'", "','", "'='", "';'"};

TEST(SyntaxNote, NamesTheTokenAndWhatTheGrammarExpected) {
  // One input that must fail to parse, and the note it must produce: the kind and text of the
  // offending token, its 1-based line and column, and the expected tokens in the exact order the
  // note gives them.
  struct Case {
    const char* text;
    const char* kind;
    const char* tokenText;
    std::int32_t line;
    std::int32_t column;
    Words expected;
  };
  const Case cases[] = {
      // After "int b" the declarator is reduced by default: the follower list comes
      // from the states below it.
      {"int a;\nint b c;\n", "identifier", "c", 2, 7, kDeclaratorFollowers},
      {"int a", "end of input", "", 1, 5, kDeclaratorFollowers},
      {"int f(void) { return 1 }\n", "'}'", "}", 1, 24, {"','", "';'"}},
      {"int x[3;\n", "';'", ";", 1, 8, {"']'"}},
      {"void f(void) { if x) ; }\n", "identifier", "x", 1, 19, {"'('"}},
      {"int a = ;\n",
       "';'",
       ";",
       1,
       9,
       {"identifier", "constant", "string", "'('", "'{'", "'*'", "'&'", "'+'", "'-'", "'~'", "'!'", "'++'",
        "'--'", "'sizeof'"}},
      {"int 5;\n", "constant", "5", 1, 5, {"identifier", "'('",        "'*'",      "type name",
                                           "'auto'",     "'char'",     "'const'",  "'double'",
                                           "'extern'",   "'float'",    "'int'",    "'long'",
                                           "'register'", "'short'",    "'signed'", "'static'",
                                           "'typedef'",  "'unsigned'", "'void'",   "'volatile'"}},
  };
  // A new translator for each case, so every case starts from a translator that has never run.
  for (const Case& c : cases) {
    Translator translator;
    TranslationRequest request;
    request.cText = c.text;
    const TranslationResult result = translator.translate(request);
    // Every case must end the parse with the engine's sync error. The message stays the same fixed
    // text whatever the input, so only the note tells the cases apart.
    ASSERT_EQ(result.status, TranslationStatus::EngineError) << c.text;
    EXPECT_EQ(result.message, "Parser0105e: SyncErr failed, no valid token") << c.text;
    ASSERT_TRUE(result.note) << c.text;
    EXPECT_EQ(result.note->tokenKind, c.kind) << c.text;
    EXPECT_EQ(result.note->tokenText, c.tokenText) << c.text;
    EXPECT_EQ(result.note->line, c.line) << c.text;
    EXPECT_EQ(result.note->column, c.column) << c.text;
    // Without preprocessing, the place lies in the C text itself, so file stays empty. Only the
    // preprocessed test below expects it filled.
    EXPECT_TRUE(result.note->file.empty()) << c.text;
    // The expected tokens are compared as a vector, so their order matters as well as which tokens
    // appear.
    EXPECT_EQ(result.note->expected, c.expected) << c.text;
  }
}

// With several expected tokens they are joined by commas, with "or" before the last. A single one
// stands alone, and with none the "; expected" part is dropped. The token's text follows an
// identifier's kind, but not a kind that is already the quoted token.
TEST(SyntaxNote, ReadsAsOneSentence) {
  SyntaxNote note;
  note.tokenKind = "identifier";
  note.tokenText = "c";
  note.expected = {"';'", "','", "'='"};
  EXPECT_EQ(noteText(note), "unexpected identifier 'c'; expected ';', ',' or '='");
  note.tokenKind = "';'";
  note.tokenText = ";";
  note.expected = {"']'"};
  EXPECT_EQ(noteText(note), "unexpected ';'; expected ']'");
  note.tokenKind = "end of input";
  note.tokenText.clear();
  note.expected.clear();
  EXPECT_EQ(noteText(note), "unexpected end of input");
}

// A lexer error on an invalid character also ends the run as EngineError, yet gives no note. A
// clean run gives none either, so only a parse-ending syntax error carries one.
TEST(SyntaxNote, OnlyASyntaxErrorThatEndedTheParseHasOne) {
  Translator translator;
  TranslationRequest request;
  request.cText = "int a;\nint @;\n";  // the lexer's error
  TranslationResult result = translator.translate(request);
  ASSERT_EQ(result.status, TranslationStatus::EngineError);
  EXPECT_FALSE(result.note);
  request.cText = "int a;\n";
  result = translator.translate(request);
  ASSERT_EQ(result.status, TranslationStatus::Clean);
  EXPECT_FALSE(result.note);
}

// With preprocess on, the note's place must point into the user's text or included file, not into
// the preprocessor's output.
TEST(SyntaxNote, PreprocessedPlacesAreTheUsersOwn) {
  testing::TempFolder folder;
  folder.write("broken.h", "int ok;\n  int  bad   bad;\n");
  struct Case {
    const char* text;
    const char* file;  // "" for the C text
    std::int32_t line;
    std::int32_t column;
  };
  const Case cases[] = {
      // cpp joins the blanks and the library header adds lines before the error.
      {"#include <stdio.h>\n\n  int  a   c;\n", "", 3, 12},
      {"int a;\n#include \"broken.h\"\n", "broken.h", 2, 14},
  };
  for (const Case& c : cases) {
    Translator translator;
    TranslationRequest request;
    request.cText = c.text;
    request.preprocess = true;
    // Quoted includes are found in sourceFolder. The note's file path then carries that folder as
    // its prefix.
    request.sourceFolder = folder.string();
    const TranslationResult result = translator.translate(request);
    ASSERT_EQ(result.status, TranslationStatus::EngineError) << c.text;
    ASSERT_TRUE(result.note) << c.text;
    // An error in the C text gives an empty file. One in the header gives the folder path, "/" and
    // the header name.
    EXPECT_EQ(result.note->file, *c.file == '\0' ? std::string() : folder.string() + "/" + c.file) << c.text;
    EXPECT_EQ(result.note->line, c.line) << c.text;
    EXPECT_EQ(result.note->column, c.column) << c.text;
    // In both texts the offending token is the second identifier on its line: c in the C text, the
    // repeated bad in the header.
    EXPECT_EQ(result.note->tokenText, c.file[0] == '\0' ? "c" : "bad") << c.text;
  }
}

}  // namespace
}  // namespace morvane
