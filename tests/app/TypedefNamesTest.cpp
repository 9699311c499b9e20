// Typedef names (TranslationRequest::typedefNames): small real-looking files through
// the translator in both modes with the exact Pascal lines, C's scopes (blocks,
// parameters, inner declarations, enumerators, members), user types beside them,
// the text without the option, and every production built on TYPEDEF_NAME reduced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/core/EditorLines.h"
#include "app/core/Translator.h"
#include "cgrammar/CSymbols.h"
#include "parser/Parser.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

// Sees every reduction and the tokens of the shifted lexemes.
class Recorder final : public ParseObserver {
 public:
  void onShift(const Lexeme& lexeme, std::int32_t) override {
    if (lexeme.token() == cgrammar::tok::kTypedefName) typedefNames.emplace_back(lexeme.view());
  }
  void onReduce(std::int32_t production, std::int32_t) override { reduced.insert(production); }
  void onAccept() override {}
  std::set<std::int32_t> reduced;
  std::vector<std::string> typedefNames;  // shifted as TYPEDEF_NAME, in order
};

TranslationResult run(const std::string& text, bool fragment = false, UserTypeRows rows = {},
                      ParseObserver* observer = nullptr) {
  TranslationRequest request;
  request.cText = text;
  request.fragmentMode = fragment;
  request.userTypes = std::move(rows);
  request.typedefNames = true;
  request.observer = observer;
  Translator translator;
  return translator.translate(request);
}

Lines cleanLines(const std::string& text, bool fragment = false, UserTypeRows rows = {}) {
  const TranslationResult result = run(text, fragment, std::move(rows));
  EXPECT_EQ(result.status, TranslationStatus::Clean) << result.message << " at line " << result.line;
  return splitEditorLines(result.pascalText);
}

// A scalar, a pointer and an array in one typedef, a tagged and an untagged struct,
// a function pointer; then uses as variable, parameter and local types, in a cast and
// in sizeof.
const char* const kShapes =
    "typedef unsigned long ulong;\n"
    "typedef char *String, Name[32];\n"
    "typedef struct point { int x; int y; } Point;\n"
    "typedef struct { double re, im; } Complex;\n"
    "typedef int (*Compare)(const void *a, const void *b);\n"
    "\n"
    "ulong count;\n"
    "Name owner;\n"
    "\n"
    "int measure(Point *p, Compare cmp)\n"
    "{\n"
    "    String label;\n"
    "    Complex z;\n"
    "    label = (String) 0;\n"
    "    return p->x + cmp(p, p) + sizeof(Complex);\n"
    "}\n";

TEST(TypedefNames, DeclarationsOfEveryShapeInAFullUnit) {
  // The typedef lines are what their rows make of them (an untagged struct is written
  // alone, as without the option); the uses name the types.
  const Lines expected = {"ulong:{TYPEDEF} {UNSIGNED} Longint;",
                          "Name: array [0..32-1] of ,String^:{TYPEDEF} Char;",
                          "{TYPEDEF} point: Record = ",
                          "x:Integer;",
                          "y:Integer;",
                          "end;",
                          "{TYPEDEF} Record = ",
                          "im,re:Double;",
                          "end",
                          ";",
                          "(Compare^)(a^:{CONST} {VOID};b^:{CONST} {VOID}):{TYPEDEF} Integer;",
                          "count:ulong;",
                          "owner:Name;",
                          "function measure(p^:Point;cmp:Compare):Integer;",
                          "Var ",
                          "label:String;",
                          "z:Complex;",
                          "",
                          "Begin",
                          "label := String(0);",
                          "Begin",
                          "Result := p^.x + cmp(p,p) + sizeof(Complex);",
                          "Exit;",
                          "end;",
                          "end;"};
  EXPECT_EQ(cleanLines(kShapes), expected);
}

TEST(TypedefNames, WithoutTheOptionTheFirstUseStops) {
  TranslationRequest request;
  request.cText = kShapes;
  Translator translator;
  const TranslationResult result = translator.translate(request);
  EXPECT_EQ(result.status, TranslationStatus::EngineError);
  EXPECT_EQ(result.line, 7);  // "ulong count;": two identifiers
}

// Inner declarations hide a typedef name until their scope ends: a member hides
// nothing, a parameter hides it in its function, a local variable in its block; a
// typedef inside a block ends with the block.
const char* const kScopes =
    "typedef int Count;\n"
    "int level;\n"
    "\n"
    "struct tally { Count Count; Count total; };\n"
    "\n"
    "int twice(int Count)\n"
    "{\n"
    "    return Count * 2;\n"
    "}\n"
    "\n"
    "Count half(Count n)\n"
    "{\n"
    "    int Count;\n"
    "    Count = n / 2;\n"
    "    return Count;\n"
    "}\n"
    "\n"
    "void nested(void)\n"
    "{\n"
    "    {\n"
    "        typedef double level;\n"
    "        level ratio;\n"
    "    }\n"
    "    level = 3;\n"
    "}\n";

TEST(TypedefNames, InnerDeclarationsHideAndBlocksEnd) {
  const Lines expected = {"Count:{TYPEDEF} Integer;",
                          "level:Integer;",
                          "tally: Record = ",
                          "Count:Count;",
                          "total:Count;",  // the member Count hid nothing
                          "end;",
                          "function twice(Count:Integer):Integer;",
                          "Begin ",
                          "Begin",
                          "Result := Count * 2;",  // the parameter
                          "Exit;",
                          "end;",
                          "end;",
                          "function half(n:Count):Count;",
                          "Var ",
                          "Count:Integer;",
                          "",
                          "Begin",
                          "Count := n / 2;",  // the local variable
                          "Begin",
                          "Result := Count;",
                          "Exit;",
                          "end;",
                          "end;",
                          "Procedure nested({VOID}){{VOID}};",
                          "Begin ",
                          "Var ",
                          "level:{TYPEDEF} Double;",
                          "ratio:level;",
                          "Begin end;",
                          "level := 3;",  // the block's typedef has ended: the variable again
                          "end;"};
  EXPECT_EQ(cleanLines(kScopes), expected);
}

TEST(TypedefNames, UsesBeforeAndAfterADeclaratorInTheSameDeclaration) {
  // After its declarator a typedef name is a type for the rest of the declaration.
  EXPECT_EQ(cleanLines("typedef int Size, Sizes[sizeof(Size)];\nSizes all;\n"),
            (Lines{"Sizes: array [0..sizeof(Size)-1] of ,Size:{TYPEDEF} Integer;", "all:Sizes;"}));
  // A variable that hides it: the specifier before the declarator is the type, the
  // initializers after it see the variable (sizeof of an expression is written in
  // parentheses of its own).
  EXPECT_EQ(cleanLines("typedef int Size;\nvoid f(void)\n{\n    Size Size = sizeof(Size), copy = Size;\n}\n"),
            (Lines{"Size:{TYPEDEF} Integer;", "Procedure f({VOID}){{VOID}};", "Var ", "copy,Size:Size;",
                   "{ATTENTION!!! must be moved to body text}", "Size:=sizeof((Size));",
                   "{ATTENTION!!! must be moved to body text}", "copy:=Size;", "Begin end;"}));
}

TEST(TypedefNames, EnumeratorsHideAndOldStyleDeclarationsSeeThem) {
  EXPECT_EQ(cleanLines(
                "typedef int Mode;\nvoid f(void)\n{\n    enum { Mode = 2 };\n    int m;\n    m = Mode;\n}\n"),
            (Lines{"Mode:{TYPEDEF} Integer;", "Procedure f({VOID}){{VOID}};", "Var ", "= (Mode = 2);",
                   "m:Integer;", "", "Begin", "m := Mode;", "end;"}));
  // The old-style declarations between ")" and "{" see the typedef names (an identifier
  // list cannot name one: C refuses a typedef name there, and so does the grammar).
  EXPECT_EQ(cleanLines("typedef long Big;\nint g(a, b) Big a; int b;\n{\n    Big c;\n    return b;\n}\n"),
            (Lines{"Big:{TYPEDEF} Longint;", "function g(a:Big;b:Integer ):Integer;", "Var ", "c:Big;", "",
                   "Begin", "Begin", "Result := b;", "Exit;", "end;", "end;"}));
}

TEST(TypedefNames, PointerDeclarationInABlockIsNoMultiplication) {
  EXPECT_EQ(cleanLines("typedef struct node Node;\nvoid walk(void)\n{\n    Node * next;\n    next = 0;\n}\n"),
            (Lines{"Node:{TYPEDEF} node:Record;", "Procedure walk({VOID}){{VOID}};", "Var ", "next^:Node;",
                   "", "Begin", "next := 0;", "end;"}));
}

TEST(TypedefNames, InAPieceOfCode) {
  const Lines expected = {"byte:{TYPEDEF} {UNSIGNED} Char;",
                          "buffer: array [0..16-1] of byte;",
                          "cursor^:byte;",
                          "",
                          "Begin",
                          "cursor := buffer + sizeof(byte);",
                          "cursor^ := byte(255);"};
  EXPECT_EQ(cleanLines("typedef unsigned char byte;\n"
                       "byte buffer[16];\n"
                       "byte *cursor;\n"
                       "cursor = buffer + sizeof(byte);\n"
                       "*cursor = (byte) 255;\n",
                       true),
            expected);
}

TEST(TypedefNames, UserTypesBesideThem) {
  const UserTypeRows rows = {{"HANDLE", "THandle"}, {"Window", "TWindow"}};
  // A typedef of a user type, and a user type of its own beside the typedef names.
  const Lines expected = {"Widget:{TYPEDEF} THandle;",
                          "button:Widget;",
                          "raw:THandle;",
                          "main_window:TWindow;",
                          "Procedure show(w:Widget;parent:TWindow){{VOID}};",
                          "Var ",
                          "list^:Widget;",
                          "Begin end;"};
  EXPECT_EQ(cleanLines("typedef HANDLE Widget;\n"
                       "Widget button;\n"
                       "HANDLE raw;\n"
                       "Window main_window;\n"
                       "void show(Widget w, Window parent)\n"
                       "{\n"
                       "    Widget *list;\n"
                       "}\n",
                       false, rows),
            expected);

  // The same name: the user type wins. It is replaced before the text is read, so the
  // text's own typedef of it declares a type name, which C's grammar refuses, as
  // without the option.
  const TranslationResult same = run("typedef struct win *Window;\nWindow top;\n", false, rows);
  EXPECT_EQ(same.status, TranslationStatus::EngineError);
  EXPECT_EQ(same.line, 1);
  // Without a row the text's typedef is used.
  EXPECT_EQ(cleanLines("typedef struct win *Window;\nWindow top;\n"),
            (Lines{"Window^:{TYPEDEF} win:Record;", "top:Window;"}));
}

TEST(TypedefNames, CheckAndTraceSeeTheTypedefNames) {
  Recorder recorder;
  TranslationRequest request;
  request.cText = "typedef int T;\nT a;\nvoid f(int T) { T = 1; }\nT b;\n";
  request.typedefNames = true;
  request.checkOnly = true;
  request.observer = &recorder;
  Translator translator;
  const TranslationResult result = translator.translate(request);
  EXPECT_EQ(result.status, TranslationStatus::Clean) << result.message;
  // a's type, the parameter that declares T again and b's type; in the body the
  // parameter hides the typedef.
  EXPECT_EQ(recorder.typedefNames, (std::vector<std::string>{"T", "T", "T"}));
  EXPECT_TRUE(translator.outputText().empty());
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The golden cases use no typedef name after its typedef: the option changes nothing.
TEST(TypedefNames, GoldenCasesAreTheSameWithTheOption) {
  int caseCount = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MORVANE_SOURCE_DIR) /
                                                               "tests/golden/cases")) {
    const std::filesystem::path source = entry.path();
    if (source.extension() != ".c") continue;
    std::filesystem::path options = source;
    options.replace_extension(".opts");
    std::filesystem::path types = source;
    types.replace_extension(".types");
    if (std::filesystem::exists(types)) continue;  // the user type rows are tested above
    ++caseCount;
    TranslationRequest request;
    request.cText = readFile(source);
    request.fragmentMode =
        std::filesystem::exists(options) && readFile(options).find("--fragment") != std::string::npos;
    Translator without, with;
    const TranslationResult a = without.translate(request);
    request.typedefNames = true;
    const TranslationResult b = with.translate(request);
    EXPECT_EQ(a.status, b.status) << source;
    EXPECT_EQ(a.pascalText, b.pascalText) << source;
    EXPECT_EQ(a.line, b.line) << source;
    EXPECT_EQ(a.offset, b.offset) << source;
  }
  EXPECT_GT(caseCount, 0);
}

// Typedef names declared again as ordinary identifiers in inner blocks, in each
// declarator shape, and used where the grammar takes TYPEDEF_NAME.
const char* const kDeclaredAgain =
    "typedef int T;\n"
    "struct T { int T; };\n"
    "T static s1;\n"
    "static T s2;\n"
    "static T const s3;\n"
    "const T c1;\n"
    "T const c2;\n"
    "void p1(register int T);\n"
    "void p2(int T);\n"
    "void f1(void) { int T; }\n"
    "void f2(void) { int *T; }\n"
    "void f3(void) { int * const T; }\n"
    "void f4(void) { int (*T); }\n"
    "void f5(void) { int (*T)[3]; }\n"
    "void f6(void) { int T[3]; }\n"
    "void f7(void) { int *(T); }\n"
    "void f8(void) { int * const (T); }\n"
    "void f9(void) { int **(T); }\n"
    "void f10(void) { int * const *(T); }\n"
    "void f11(void) { int (*(T)); }\n"
    "void f12(void) { int (T[3]); }\n"
    "void f13(void) { int (*(T))[3]; }\n"
    "void f14(void) { int *((T)); }\n"
    "void f15(struct T *p) { p->T = 1; }\n";

TEST(TypedefNames, DeclaredAgainInEveryDeclaratorShape) {
  const Lines expected = {"T:{TYPEDEF} Integer;",
                          "T: Record = ",
                          "T:Integer;",
                          "end;",
                          "s1:T {STATIC};",
                          "s2:{STATIC} T;",
                          "s3:{STATIC} T {CONST};",
                          "c1:{CONST} T;",
                          "c2:T {CONST};",
                          "p1({REGISTER} Integer T):{VOID};",
                          "p2(T:Integer){VOID};",
                          "Procedure f1({VOID}){{VOID}};",
                          "Var ",
                          "T:Integer;",
                          "Begin end;",
                          "Procedure f2({VOID}){{VOID}};",
                          "Var ",
                          "T^:Integer;",
                          "Begin end;",
                          "Procedure f3({VOID}){{VOID}};",
                          "Var ",
                          "{CONST}T^:Integer;",
                          "Begin end;",
                          "Procedure f4({VOID}){{VOID}};",
                          "Var ",
                          "(T^):Integer;",
                          "Begin end;",
                          "Procedure f5({VOID}){{VOID}};",
                          "Var ",
                          "(T^,: array [0..3-1] of )Integer;",
                          "Begin end;",
                          "Procedure f6({VOID}){{VOID}};",
                          "Var ",
                          "T : array [0..3-1] of Integer;",
                          "Begin end;",
                          "Procedure f7({VOID}){{VOID}};",
                          "Var ",
                          "(T)^:Integer;",
                          "Begin end;",
                          "Procedure f8({VOID}){{VOID}};",
                          "Var ",
                          "{CONST}(T)^:Integer;",
                          "Begin end;",
                          "Procedure f9({VOID}){{VOID}};",
                          "Var ",
                          "(T)^^:Integer;",
                          "Begin end;",
                          "Procedure f10({VOID}){{VOID}};",
                          "Var ",
                          "{CONST} (T)^^:Integer;",
                          "Begin end;",
                          "Procedure f11({VOID}){{VOID}};",
                          "Var ",
                          "((T)^):Integer;",
                          "Begin end;",
                          "Procedure f12({VOID}){{VOID}};",
                          "Var ",
                          "(T: array [0..3-1] of )Integer;",
                          "Begin end;",
                          "Procedure f13({VOID}){{VOID}};",
                          "Var ",
                          "((T)^): array [0..3-1] of Integer;",
                          "Begin end;",
                          "Procedure f14({VOID}){{VOID}};",
                          "Var ",
                          "((T))^:Integer;",
                          "Begin end;",
                          "Procedure f15(p^:T:Record){{VOID}};",
                          "Begin ",
                          "p^.T{ATTENTION!!! Type definition here} := 1;",  // a member named like it
                          "end;"};
  EXPECT_EQ(cleanLines(kDeclaredAgain), expected);
}

// Every production built on TYPEDEF_NAME is reduced by the texts of these tests (the
// golden corpus, without the option, reduces none of them).
TEST(TypedefNames, EveryTypedefNameProductionIsReduced) {
  Recorder recorder;
  for (const char* text : {kShapes, kScopes, kDeclaredAgain}) {
    const TranslationResult result = run(text, false, {}, &recorder);
    EXPECT_EQ(result.status, TranslationStatus::Clean) << result.message;
  }
  for (const std::int32_t n : cgrammar::kTypedefNameProductions)
    EXPECT_EQ(recorder.reduced.count(n), 1u) << "production " << n;
}

}  // namespace
}  // namespace morvane
