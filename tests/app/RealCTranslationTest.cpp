// Small real-looking C files through the real-C options, each option in both
// modes, with the exact Pascal lines; error places in the user's own files; the
// standard types in a translation, and the limit on the merged rows.
#include <gtest/gtest.h>

#include "app/core/EditorLines.h"
#include "app/core/Translator.h"
#include "tests/support/TempFolder.h"
#include "usertypes/StandardTypes.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

// Each run builds a new Translator, so no user type table or other translator state is carried
// from one request into the next; only the typedef test below reuses one translator on purpose.
TranslationResult run(TranslationRequest request) {
  Translator translator;
  return translator.translate(request);
}

// Turns preprocessing on and sets the temp folder as the source folder, which is where quoted
// includes without an include folder are found; the text is moved into the request, and fragment
// chooses piece-of-code mode.
TranslationRequest preprocessed(std::string text, const testing::TempFolder& folder, bool fragment = false) {
  TranslationRequest request;
  request.cText = std::move(text);
  request.fragmentMode = fragment;
  request.preprocess = true;
  request.sourceFolder = folder.string();
  return request;
}

// Guarded header whose object-like macro MAX_SHAPES must come out as a Pascal constant ahead of
// the program's own macros.
const char* const kShapesHeader =
    "#ifndef SHAPES_H\n"
    "#define SHAPES_H\n"
    "#define MAX_SHAPES 8\n"
    "struct shape {\n"
    "    int kind;\n"
    "    double size;\n"
    "};\n"
    "#endif\n";

// Covers the preprocessor cases in one unit: library includes that add no Pascal lines, a quoted
// header found only through the include folder, string macros, a function-like macro expanded at
// its use, and an #ifdef whose branch picks SCALE.
const char* const kShapesProgram =
    "#include <stdio.h>\n"
    "#include <stdlib.h>\n"
    "#include \"shapes.h\"\n"
    "\n"
    "#define VERSION \"1.2\"\n"
    "#define UNIT \"mm\"\n"
    "#define SQUARE(x) ((x) * (x))\n"
    "#ifdef BIG\n"
    "#define SCALE 100\n"
    "#else\n"
    "#define SCALE 10\n"
    "#endif\n"
    "\n"
    "struct shape table[MAX_SHAPES];\n"
    "char *label = \"size in \" UNIT;\n"
    "\n"
    "double area(struct shape *s)\n"
    "{\n"
    "    return SQUARE(s->size) * SCALE;\n"
    "}\n";

TEST(RealC, PreprocessorInAFullUnit) {
  testing::TempFolder folder;
  folder.write("inc/shapes.h", kShapesHeader);
  TranslationRequest request = preprocessed(kShapesProgram, folder);
  // The header sits in inc/, not beside the text, so without this include folder the quoted
  // include would not be found.
  request.includeFolders = {(folder.path() / "inc").string()};
  const TranslationResult result = run(request);
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  // Object-like macros become a const block in definition order, the header's first; SQUARE leaves
  // no constant and is expanded in area, while MAX_SHAPES and SCALE stay names where used.
  const Lines expected = {"const",
                          "MAX_SHAPES = 8;",
                          "VERSION = '1.2';",
                          "UNIT = 'mm';",
                          "SCALE = 10;",
                          "shape: Record = ",
                          "kind:Integer;",
                          "size:Double;",
                          "end;",
                          "table: array [0..MAX_SHAPES-1] of shape:Record;",
                          "label^:Char;",
                          "{ATTENTION!!! must be moved to body text}",
                          "label^:='size in ' + 'mm';",  // joined with a literal: expanded
                          "function area(s^:shape:Record):Double;",
                          "Begin ",
                          "Begin",
                          "Result := ((s^.size) * (s^.size)) * SCALE;",
                          "Exit;",
                          "end;",
                          "end;"};
  EXPECT_EQ(splitEditorLines(result.pascalText), expected);

  // -D reaches the conditionals.
  request.definitions = {"BIG"};
  // The same request with BIG as a -D takes the #ifdef branch; line index 4 (const, MAX_SHAPES,
  // VERSION, UNIT, SCALE) changes from 10 to 100.
  const TranslationResult big = run(request);
  ASSERT_EQ(big.status, TranslationStatus::Clean) << big.message;
  EXPECT_EQ(splitEditorLines(big.pascalText).at(4), "SCALE = 100;");
}

// In piece-of-code mode LIMIT is kept as a constant and used by name, TWICE is expanded to (2 *
// (i)), and the for loop comes out as an initial assignment plus a while loop ending in Inc(i).
TEST(RealC, PreprocessorInAPieceOfCode) {
  testing::TempFolder folder;
  const TranslationResult result =
      run(preprocessed("#define LIMIT 3\n#define TWICE(x) (2 * (x))\nint i;\nfor (i = 0; i < LIMIT; i++)\n  "
                       "total += TWICE(i);\n",
                       folder, true));
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  const Lines expected = {"const",
                          "LIMIT = 3;",
                          "i:Integer;",
                          "",
                          "Begin",
                          "begin ",
                          "i := 0;",
                          "while (i < LIMIT) do begin",
                          "total := total + (2 * (i));",
                          "Inc(i);",
                          "end;",
                          "end;"};
  EXPECT_EQ(splitEditorLines(result.pascalText), expected);
}

// No include folder is given; config.h is found only because it lies in the source folder that
// preprocessed sets.
TEST(RealC, HeadersBesideTheFileNeedNoIncludeFolder) {
  testing::TempFolder folder;
  folder.write("config.h", "#define DEBUG 1\n#define LEVEL 2\n");
  const TranslationResult result = run(preprocessed(
      "#include \"config.h\"\n#if DEBUG\nint level = LEVEL;\n#else\nint level;\n#endif\n", folder));
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  // DEBUG still decides the condition, and both stay names.
  const Lines expected = {"const",
                          "DEBUG = 1;",
                          "LEVEL = 2;",
                          "level:Integer;",
                          "{ATTENTION!!! must be moved to body text}",
                          "level:=LEVEL;"};
  EXPECT_EQ(splitEditorLines(result.pascalText), expected);
}

// Uses size_t and uint8_t without declaring them, so it parses only when the standard types are
// on.
const char* const kCountProgram =
    "size_t count_set(const uint8_t *data, size_t length)\n"
    "{\n"
    "    size_t i, n = 0;\n"
    "    for (i = 0; i < length; i++)\n"
    "        if (data[i] != 0)\n"
    "            n++;\n"
    "    return n;\n"
    "}\n";

TEST(RealC, StandardTypesInAFullUnit) {
  TranslationRequest request;
  request.cText = kCountProgram;
  request.standardTypes = true;
  const TranslationResult result = run(request);
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  // size_t maps to SizeUInt and const uint8_t * to a Byte pointer with a {CONST} mark; the
  // declaration of n with its initializer is split into a Var entry and a separate assignment.
  const Lines expected = {"function count_set(data^:{CONST} Byte;length:SizeUInt):SizeUInt;",
                          "Var ",
                          "n,i:SizeUInt;",
                          "{ATTENTION!!! must be moved to body text}",
                          "n:=0;",
                          "",
                          "Begin",
                          "begin ",
                          "i := 0;",
                          "while (i < length) do begin",
                          "if (data[i] <> 0) then ",
                          "Inc(n);",
                          "Inc(i);",
                          "end;",
                          "end;",
                          "Begin",
                          "Result := n;",
                          "Exit;",
                          "end;",
                          "end;"};
  EXPECT_EQ(splitEditorLines(result.pascalText), expected);

  // Without the option the first name stops the parse.
  request.standardTypes = false;
  // The same text without standard types fails at its first token, size_t, which is an unknown
  // name to the parser.
  EXPECT_EQ(run(request).status, TranslationStatus::EngineError);
}

// In piece-of-code mode the standard names reach declarations, casts and sizeof alike: int32_t
// becomes LongInt, bool Boolean and FILE Text.
TEST(RealC, StandardTypesInAPieceOfCode) {
  TranslationRequest request;
  request.cText = "int32_t total;\nbool done = 0;\ntotal = (int32_t) sizeof(FILE);\n";
  request.fragmentMode = true;
  request.standardTypes = true;
  const TranslationResult result = run(request);
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  const Lines expected = {"total:LongInt;",
                          "done:Boolean;",
                          "{ATTENTION!!! must be moved to body text}",
                          "done:=0;",
                          "",
                          "Begin",
                          "total := LongInt(sizeof(Text));"};
  EXPECT_EQ(splitEditorLines(result.pascalText), expected);
}

TEST(RealC, AllOptionsTogetherWithTheUsersOwnType) {
  testing::TempFolder folder;
  TranslationRequest request = preprocessed(
      "#include <stddef.h>\n#include <stdint.h>\n#define SIZE 16\nuint32_t words[SIZE];\nsize_t used;\n",
      folder);
  request.standardTypes = true;
  request.typedefNames = true;
  // The user's row for size_t overrides the standard SizeUInt, so used comes out Cardinal, while
  // uint32_t still takes the standard LongWord.
  request.userTypes = {{"size_t", "Cardinal"}};
  const TranslationResult result = run(request);
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  // The two library includes add no lines; only the SIZE constant and the two declarations appear.
  const Lines expected = {"const", "SIZE = 16;", "words: array [0..SIZE-1] of LongWord;", "used:Cardinal;"};
  EXPECT_EQ(splitEditorLines(result.pascalText), expected);
}

// static, inline, restrict, __attribute__ and __extension__ have no Pascal form and are removed by
// definitions the preprocessor step supplies, leaving only the {STATIC} mark.
TEST(RealC, AnnotationsWithoutPascalMeaningAreDefinedAway) {
  testing::TempFolder folder;
  const TranslationResult result =
      run(preprocessed("static inline int twice(int *restrict p) __attribute__((noinline));\n"
                       "__extension__ int zero(void) { return 0; }\n",
                       folder));
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  const Lines expected = {"twice(p^:Integer):{STATIC} Integer;",
                          "function zero({VOID}):Integer;",
                          "Begin ",
                          "Begin",
                          "Result := 0;",
                          "Exit;",
                          "end;",
                          "end;"};
  EXPECT_EQ(splitEditorLines(result.pascalText), expected);

  // The user's own -D comes after and wins.
  TranslationRequest request = preprocessed("inline x;\n", folder);
  // The user's inline=int is applied after the built-in definitions, so inline x; reads as int x;
  // and gives x:Integer.
  request.definitions = {"inline=int"};
  const TranslationResult defined = run(request);
  ASSERT_EQ(defined.status, TranslationStatus::Clean) << defined.message;
  EXPECT_EQ(splitEditorLines(defined.pascalText), Lines{"x:Integer;"});
}

TEST(RealC, AnErrorInAnIncludedFileNamesThatFile) {
  testing::TempFolder folder;
  folder.write("parts.h", "int first;\n\nint   second third;\n");
  const TranslationResult result = run(preprocessed("int a;\n\n#include \"parts.h\"\nint b;\n", folder));
  ASSERT_EQ(result.status, TranslationStatus::EngineError);
  EXPECT_EQ(result.file, (folder.path() / "parts.h").string());
  EXPECT_EQ(result.fileLine, 3);
  EXPECT_EQ(result.fileOffset, 19);  // as the same text alone gives it
  EXPECT_EQ(result.line, 3);         // the #include line of the C editor
  EXPECT_EQ(result.offset, 1);
}

// The LL, ULL and llu suffixes are dropped, and 0xFF becomes the Pascal hex form $FF.
TEST(RealC, LongLongConstantsTranslateAsTheirValue) {
  testing::TempFolder folder;
  const TranslationResult result = run(preprocessed("x = 10LL + 0xFFULL * 2llu;\n", folder, true));
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  EXPECT_EQ(splitEditorLines(result.pascalText), (Lines{"x := 10 + $FF * 2;"}));
  // An error after one on the line keeps its place.
  const TranslationResult error = run(preprocessed("int a = 5ULL;   int   w x;\n", folder));
  // The expected offset is that of the line as the user wrote it, with 5ULL still in full before
  // the faulty int w x.
  ASSERT_EQ(error.status, TranslationStatus::EngineError);
  EXPECT_EQ(error.line, 1);
  EXPECT_EQ(error.offset, 25);
}

TEST(RealC, ErrorsAfterMacrosAndConditionalsKeepTheirLine) {
  testing::TempFolder folder;
  const std::string text =
      "#define PAIR(a, b) \\\n"
      "    a, \\\n"
      "    b\n"
      "#if 0\n"
      "this is not C\n"
      "#endif\n"
      "int v[2] = { PAIR(1, 2) };\n"
      "/* a comment */   int   w x;\n";
  const TranslationResult result = run(preprocessed(text, folder));
  ASSERT_EQ(result.status, TranslationStatus::EngineError);
  EXPECT_TRUE(result.file.empty()) << result.file;
  EXPECT_EQ(result.line, 8);
  // The same column as the text without the preprocessor lines.
  TranslationRequest plain;
  plain.cText = "int v[2] = { 1, 2 };\n/* a comment */   int   w x;\n";
  const TranslationResult unprocessed = run(plain);
  ASSERT_EQ(unprocessed.status, TranslationStatus::EngineError);
  EXPECT_EQ(unprocessed.line, 2);
  EXPECT_EQ(result.offset, unprocessed.offset);
}

// For each case the plain run and the preprocessed run must agree on line, offset and message,
// with file left empty.
TEST(RealC, ErrorPlacesAreTheSameAsWithoutThePreprocessor) {
  // Texts without directives: the preprocessor changes no error place, CR LF or not,
  // in either mode (line 1 of a piece of code carries the wrapper's columns).
  const struct {
    const char* text;
    bool fragment;
  } cases[] = {
      {"int a;\n  int   b c;\n", false},
      {"int a;\r\n/* x */ int   b c;\r\n", false},
      {"x =  1 y;\n", true},
      {"x = 1;\r\n  y = = 2;\r\n", true},
      {"int f(void)\n{\n  return 1 +;\n}\n", false},
      {"int a;\n  int   @b;\n", false},
      {"x  = @;\n", true},
  };
  for (const auto& c : cases) {
    // A fresh folder per case, so nothing written by one case can be picked up by another.
    testing::TempFolder folder;
    TranslationRequest plain;
    plain.cText = c.text;
    plain.fragmentMode = c.fragment;
    const TranslationResult expected = run(plain);
    ASSERT_EQ(expected.status, TranslationStatus::EngineError) << c.text;
    const TranslationResult result = run(preprocessed(c.text, folder, c.fragment));
    ASSERT_EQ(result.status, TranslationStatus::EngineError) << c.text;
    EXPECT_EQ(result.line, expected.line) << c.text;
    EXPECT_EQ(result.offset, expected.offset) << c.text;
    EXPECT_EQ(result.message, expected.message) << c.text;
    EXPECT_TRUE(result.file.empty()) << c.text;
  }
}

TEST(RealC, InvalidTokenMessagesNameTheSourcePlace) {
  testing::TempFolder folder;
  // A line from the library leaves lines out; the message's own place follows.
  const TranslationResult result = run(preprocessed("#include <stdio.h>\n\nint a;\n  int   @b;\n", folder));
  ASSERT_EQ(result.status, TranslationStatus::EngineError);
  EXPECT_EQ(result.line, 4);
  EXPECT_EQ(result.offset, 10);
  // The message keeps the lexer's own offset, 9, while result.offset reports 10 for the same
  // place.
  EXPECT_EQ(result.message, "Lexer0105e: Invalid token, Line 4, Offset 9, @");
}

TEST(RealC, PreprocessorErrorsArePlacedErrors) {
  testing::TempFolder folder;
  const TranslationResult stop = run(preprocessed("int a;\n#error not ported yet\nint b;\n", folder));
  ASSERT_EQ(stop.status, TranslationStatus::EngineError);
  EXPECT_EQ(stop.message, "C preprocessor: #error not ported yet");
  EXPECT_EQ(stop.line, 2);
  EXPECT_EQ(stop.offset, 2);

  const TranslationResult missing = run(preprocessed("int a;\n\n#include \"nowhere.h\"\n", folder));
  ASSERT_EQ(missing.status, TranslationStatus::EngineError);
  EXPECT_EQ(missing.message, "C preprocessor: nowhere.h: No such file or directory");
  EXPECT_EQ(missing.line, 3);

  folder.write("outer.h", "int outer;\n#include \"inner.h\"\n");
  folder.write("inner.h", "#error inner stop\n");
  const TranslationResult nested = run(preprocessed("int a;\n#include \"outer.h\"\n", folder));
  ASSERT_EQ(nested.status, TranslationStatus::EngineError);
  EXPECT_EQ(nested.file, (folder.path() / "inner.h").string());
  EXPECT_EQ(nested.fileLine, 1);
  EXPECT_EQ(nested.line, 2);
}

// Library headers that are not installed are passed over, even when a user header includes one;
// only the declarations from mine.h and the text remain.
TEST(RealC, ALibraryHeaderThisMachineLacksIsNoError) {
  testing::TempFolder folder;
  folder.write("mine.h", "#include <morvane_absent/library.h>\nint mine;\n");
  const TranslationResult result = run(preprocessed(
      "#include <morvane_absent/other.h>\n#include <stdio.h>\n#include \"mine.h\"\nint a;\n", folder));
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  EXPECT_EQ(splitEditorLines(result.pascalText), (Lines{"mine:Integer;", "a:Integer;"}));
}

TEST(RealC, AMissingPreprocessorNamesThePackage) {
  testing::TempFolder folder;
  TranslationRequest request = preprocessed("int a;\n", folder);
  // A preprocessor program that cannot be started is an OtherError, and its message names the
  // Debian package to install.
  request.preprocessorProgram = "morvane-no-such-cpp";
  const TranslationResult result = run(request);
  ASSERT_EQ(result.status, TranslationStatus::OtherError);
  EXPECT_NE(result.message.find("install the Debian package cpp"), std::string::npos) << result.message;
}

TEST(RealC, WithoutOptionsTheTextIsNotPreprocessed) {
  TranslationRequest request;
  request.cText = "#define N 10\nint a;\n";
  request.includeFolders = {"/nowhere"};
  request.definitions = {"N=3"};
  const TranslationResult result = run(request);
  ASSERT_EQ(result.status, TranslationStatus::EngineError);
  EXPECT_EQ(result.message, "Lexer0105e: Invalid token, Line 1, Offset 0, #");
}

TEST(RealC, TypedefsOfTheTextKeepTheirStandardNames) {
  TranslationRequest request;
  // The text's own typedef of time_t removes the standard row of that name, as the loop over the
  // table's rows, numbered from 1, checks, while size_t keeps its SizeUInt row.
  request.cText = "typedef long time_t;\nsize_t n;\n";
  request.standardTypes = true;
  Translator translator;
  const TranslationResult result = translator.translate(request);
  ASSERT_EQ(result.status, TranslationStatus::Clean) << result.message;
  EXPECT_EQ(splitEditorLines(result.pascalText).back(), "n:SizeUInt;");
  for (std::int32_t n = 1; n <= translator.userTypeTable().count(); ++n)
    EXPECT_NE(translator.userTypeTable().cName(n), "time_t");

  // A standard name that a typedef only uses keeps its row.
  request.cText = "typedef uint32_t u32;\nu32 x;\n";
  // With typedef names on, the same translator keeps uint32_t, which the typedef only uses, so u32
  // maps to LongWord and x is declared with u32.
  request.typedefNames = true;
  const TranslationResult uses = translator.translate(request);
  ASSERT_EQ(uses.status, TranslationStatus::Clean) << uses.message;
  EXPECT_EQ(splitEditorLines(uses.pascalText), (Lines{"u32:{TYPEDEF} LongWord;", "x:u32;"}));
}

// The limit applies to the standard rows and the user rows together.
TEST(RealC, TheLimitCountsTheMergedList) {
  const auto standardCount = static_cast<std::int32_t>(standardTypeRows().size());
  UserTypeRows rows;
  // Enough user rows to fill the table exactly once the standard rows are added.
  for (std::int32_t i = 0; i < UserTypeTable::kCapacity - standardCount; ++i)
    rows.push_back({"T" + std::to_string(i), "P"});
  TranslationRequest request;
  request.cText = "size_t n;\n";
  request.standardTypes = true;
  request.userTypes = rows;
  EXPECT_EQ(run(request).status, TranslationStatus::Clean);  // exactly full

  // One more row goes past the limit, and the message counts the merged list: 257 named rows
  // against at most 256.
  request.userTypes.push_back({"ONE_MORE", "P"});
  const TranslationResult over = run(request);
  ASSERT_EQ(over.status, TranslationStatus::OtherError);
  EXPECT_EQ(over.message, "Too many user types: 257 named rows, at most 256");

  // A user row that names a standard type takes its place instead of a new one.
  request.userTypes.back() = {"size_t", "Cardinal"};
  EXPECT_EQ(run(request).status, TranslationStatus::Clean);
}

}  // namespace
}  // namespace morvane
