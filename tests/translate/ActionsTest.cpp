// The action rows called with hand-made children: the rules that inspect a child's
// text (both ways of each test), the productions that no C text can reach (they
// need TYPEDEF_NAME), and the user type name (production user_type_name).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/translate/TestRhs.h"

namespace morvane {
namespace {

// Feeds hand-written child texts to single action rows through testing::reduceWith and compares
// the Pascal text exactly, with no misuse reported. The cases trace how each action inspects a
// child: its last character, an exact operator text, a leading closing, or a bracket inside it,
// each with an input that takes the other branch. The typedef-name productions, reachable only
// with hand-made children, are checked the same way. The user_type_name action is checked for its
// lookup by entry number and its error on a number outside 1 to 256.
struct ActionCase {
  std::uint32_t production;
  std::vector<std::string> children;
  std::string text;
};

// The failure message names the production and first child, since one production appears in
// several cases.
void expectCases(const std::vector<ActionCase>& cases) {
  const TranslationContext context;
  for (const ActionCase& c : cases) {
    std::string misuse;
    EXPECT_EQ(testing::reduceWith(c.production, c.children, context, &misuse), c.text)
        << "production " << c.production << " with first child \""
        << (c.children.empty() ? "" : c.children.front()) << "\"";
    EXPECT_EQ(misuse, "") << c.production;
  }
}

TEST(InspectingActions, Expressions) {
  // When a subscript's base ends in "]", that bracket becomes ",", so "a[i]" with j gives
  // "a[i,j]"; any other ending, such as ")" or empty, gets "[j]" appended. A lone "^" operator
  // moves behind its operand. A cast drops its parentheses and wraps the operand in new ones
  // unless the type is exactly "{VOID}". Assignment with "=" gives "x := 0"; any other operator
  // text repeats the target, as in "x := x + 2".
  expectCases({
      {prod::kSubscript, {"a", "[", "i", "]"}, "a[i]"},
      {prod::kSubscript, {"a[i]", "[", "j", "]"}, "a[i,j]"},
      {prod::kSubscript, {"a[i,j]", "[", "k", "]"}, "a[i,j,k]"},
      {prod::kSubscript, {"f(a[i])", "[", "j", "]"}, "f(a[i])[j]"},  // only the last character counts
      {prod::kSubscript, {"", "[", "j", "]"}, "[j]"},
      {prod::kUnaryOperation, {"^", "p"}, "p^"},
      {prod::kUnaryOperation, {"@", "x"}, "@x"},
      {prod::kUnaryOperation, {"not ", "(a)"}, "not (a)"},
      {prod::kUnaryOperation, {"^^", "p"}, "^^p"},  // only the exact text "^"
      {prod::kCast, {"(", "{VOID}", ")", "f(x)"}, "{VOID}f(x)"},
      {prod::kCast, {"(", "{VOID}^", ")", "p"}, "{VOID}^(p)"},
      {prod::kCast, {"(", "Char", ")", "c"}, "Char(c)"},
      {prod::kAssignment, {"x", "=", "0"}, "x := 0"},
      {prod::kAssignment, {"x", " + ", "2"}, "x := x + 2"},
      {prod::kAssignment, {"x", " * ", "y + 1"}, "x := x * y + 1"},
      {prod::kAssignment, {"x", "==", "1"}, "x := x==1"},  // only the exact text "="
      {prod::kComma, {"a := 1", ",", "b := 2"}, "{ATTENTION!!! Comma expression}a := 1;\r\nb := 2"},
  });
}

TEST(InspectingActions, Declarations) {
  // Placed before an initializer that the declaration actions turn into an assignment written
  // after the declaration.
  const std::string note = "{ATTENTION!!! must be moved to body text}\r\n";
  // A plain declarator gets ":" and the type, and an initializer adds the note and "name:=value".
  // A record specifier drops the declarator from the declaration, as "P" shows. A next declarator
  // is written in front of the earlier list, "b,a:Integer", and its own initializer follows any
  // earlier one. The untyped forms end with an extra ";\r\n".
  expectCases({
      {prod::kTypedDeclaratorAfterSpecifier,
       {"{STATIC} Integer", "a: array [0..10-1] of ", ""},
       "a: array [0..10-1] of :{STATIC} Integer;\r\n"},
      {prod::kTypedDeclaratorAfterSpecifier,
       {"{TYPEDEF} Record = \r\nx:Integer;\r\nend\r\n", "P", ""},
       "{TYPEDEF} Record = \r\nx:Integer;\r\nend\r\n;\r\n"},
      {prod::kTypedDeclaratorAfterSpecifier,
       {"{STATIC} Record = \r\nend\r\n", "r", "1"},
       "{STATIC} Record = \r\nend\r\n;\r\n" + note + "r:=1;\r\n"},
      {prod::kTypedDeclaratorAfterSpecifier,
       {"{STATIC} Integer", "a", "1"},
       "a:{STATIC} Integer;\r\n" + note + "a:=1;\r\n"},
      {prod::kTypedDeclaratorAfterType,
       {"Integer", "a: array [0..10-1] of ", ""},
       "a: array [0..10-1] of Integer;\r\n"},
      {prod::kTypedDeclaratorAfterType, {"Integer", "f(a:Integer)", ""}, "f(a:Integer)Integer;\r\n"},
      {prod::kTypedDeclaratorAfterType, {"Integer", "f({VOID})", ""}, "f({VOID}):Integer;\r\n"},
      {prod::kTypedDeclaratorAfterType,
       {"Integer", "m: array [0..2-1] of ", "(1;2)"},
       "m: array [0..2-1] of Integer;\r\n" + note + "m: array [0..2-1] of :=(1;2);\r\n"},
      {prod::kNextTypedDeclarator,
       {"a:Integer;\r\n" + note + "a:=1;\r\n", ",", "b", ""},
       "b,a:Integer;\r\n" + note + "a:=1;\r\n"},
      {prod::kNextTypedDeclarator,
       {"a:Integer;\r\n", ",", "b", "2"},
       "b,a:Integer;\r\n" + note + "b:=2;\r\n"},
      {prod::kUntypedDeclaratorAfterStorage, {"{STATIC}", "x", ""}, "x:{STATIC};\r\n"},
      {prod::kUntypedDeclaratorAfterQualifiers, {"{CONST}", "x", "5"}, "x:{CONST};\r\n" + note + "x:=5;\r\n"},
      {prod::kNextUntypedDeclarator, {"x:{STATIC};\r\n", ",", "y", ""}, "y,x:{STATIC};\r\n;\r\n"},
      {prod::kNextUntypedDeclarator,
       {"x:{STATIC};\r\n", ",", "y", "3"},
       "y,x:{STATIC};\r\n;\r\n" + note + "y:=3;\r\n"},
  });
}

// Each new bound n is written 0..n-1 in place of the first "]" of the earlier text; when no "]"
// follows a "[" there, as in the last two cases, the result starts over from ": array [, ".
TEST(InspectingActions, ArrayDimensionMerge) {
  expectCases({
      {prod::kNextArrayDimension, {": array [0..3-1] of ", "[", "4", "]"}, ": array [0..3-1, 0..4-1] of "},
      {prod::kNextArrayDimension,
       {": array [0..2-1, 0..3-1] of ", "[", "4", "]"},
       ": array [0..2-1, 0..3-1, 0..4-1] of "},
      {prod::kNextArrayDimension, {": array of", "[", "4", "]"}, ": array [, 0..4-1] of "},
      {prod::kNextArrayDimension,
       {": array [0..a[1]-1] of ", "[", "2", "]"},
       ": array [0..a[1, 0..2-1] of "},  // the first "]" ends it
      {prod::kNextArrayDimension, {"]x[", "[", "n + 1", "]"}, ": array [, 0..n + 1-1] of "},
  });
}

TEST(InspectingActions, CaseLabelsAndSwitch) {
  // A label over a plain statement closes the previous case with "end;\r\n" and opens "2:begin
  // {case}". Over another label's text it yields "1,2", dropping that text's leading "end;\r\n". A
  // default wraps its statement in "else Begin" and "end;". The switch removes only a leading
  // "Begin \r\nend;" (12 characters) from its body. The then-branch loses its last three
  // characters, the ";" and CRLF, and gets a CRLF back, so "a", shorter than three, becomes empty.
  expectCases({
      {prod::kCaseLabel, {"case", "2", ":", "x := 1;\r\n"}, "end;\r\n2:begin {case}\r\nx := 1;\r\n"},
      {prod::kCaseLabel,
       {"case", "1", ":", "end;\r\n2:begin {case}\r\nx := 1;\r\n"},
       "end;\r\n1,2:begin {case}\r\nx := 1;\r\n"},
      // A switch directly under the label: the marker is deeper, nothing is removed.
      {prod::kCaseLabel,
       {"case", "1", ":", "case y of \r\n\r\n2:begin {case}\r\nz;\r\nend;\r\n"},
       "end;\r\n1,case y of \r\n\r\n2:begin {case}\r\nz;\r\nend;\r\n"},
      {prod::kDefaultLabel, {"default", ":", "x := 0;\r\n"}, "end;\r\nelse Begin\r\nx := 0;\r\n\r\nend;\r\n"},
      {prod::kSwitch,
       {"switch", "(", "c", ")", "Begin \r\nend;\r\n1:begin {case}\r\nBreak;\r\nend;\r\n"},
       "case c of \r\n\r\n1:begin {case}\r\nBreak;\r\nend;\r\n"},
      {prod::kSwitch, {"switch", "(", "c", ")", "x := 1;\r\n"}, "case c of \r\nx := 1;\r\n"},
      // The 12 characters deeper inside the body (a block opened under a label) stay.
      {prod::kSwitch,
       {"switch", "(", "c", ")", "end;\r\n1,Begin \r\nend;\r\n2:begin {case}\r\nx;\r\nend;\r\n"},
       "case c of \r\nend;\r\n1,Begin \r\nend;\r\n2:begin {case}\r\nx;\r\nend;\r\n"},
      {prod::kIfThenElse,
       {"if", "(", "a", ")", "x := 1;\r\n", "else", "x := 2;\r\n"},
       "if a then \r\nx := 1\r\nelse \r\nx := 2;\r\n"},
      {prod::kIfThenElse,
       {"if", "(", "x", ")", "Begin \r\nf;\r\nend;\r\n", "else", "g;\r\n"},
       "if x then \r\nBegin \r\nf;\r\nend\r\nelse \r\ng;\r\n"},
      {prod::kIfThenElse, {"if", "(", "x", ")", "a", "else", ";\r\n"}, "if x then \r\n\r\nelse \r\n;\r\n"},
  });
}

// Without a declaration list, a type text containing "{VOID}" makes a Procedure with the type in
// braces after the parameters, and any other type makes a function with ":" and the type. With a
// declaration list, the name is kept up to its first "(" and the declarations go inside the
// parentheses. Their CRLF pairs are removed and their last character becomes a space, so
// "max(a,b)" gives "max(a:Integer;b:Integer )", while "(f)(a,b)" keeps nothing before "(".
TEST(InspectingActions, FunctionHeadings) {
  const std::string body = "Begin end;\r\n";
  expectCases({
      {prod::kFunctionWithSpecifier,
       {"{STATIC} {VOID}", "f()", body},
       "Procedure f(){{STATIC} {VOID}};\r\n" + body},
      {prod::kFunctionWithSpecifier,
       {"{STATIC} Integer", "g()", body},
       "function g():{STATIC} Integer;\r\n" + body},
      {prod::kFunctionWithType, {"{VOID}", "p()^", body}, "Procedure p()^{{VOID}};\r\n" + body},
      {prod::kFunctionWithType, {"{VOID}^", "q()", body}, "Procedure q(){{VOID}^};\r\n" + body},
      {prod::kFunctionWithStorage, {"{STATIC}", "f()", body}, "function f():{STATIC};\r\n" + body},
      {prod::kFunctionUntyped, {"main()", body}, "Procedure main();\r\n" + body},
      {prod::kKrFunctionUntyped, {"f(a,b)", body}, "Procedure f(a,b);\r\n" + body},
      {prod::kKrFunctionWithType, {"Integer", "f(a)", body}, "function f(a):Integer;\r\n" + body},
      {prod::kKrFunctionWithTypeAndDeclarations,
       {"Integer", "max(a,b)", "a:Integer;\r\nb:Integer;\r\n", body},
       "function max(a:Integer;b:Integer ):Integer;\r\n" + body},
      {prod::kKrFunctionWithTypeAndDeclarations,
       {"{VOID}", "f(a)", "a^:Char;\r\n", body},
       "procedure f(a^:Char ){VOID};\r\n" + body},
      {prod::kKrFunctionWithStorageAndDeclarations,
       {"{STATIC}", "f(a)", "a:Integer;\r\n", body},
       "function f(a:Integer ):{STATIC};\r\n" + body},
      {prod::kKrFunctionWithTypeAndDeclarations,
       {"Integer", "f(a)^", "a:Integer;\r\n", body},
       "function f(a:Integer ):Integer;\r\n" + body},
      // Pairs that close up after a deletion go too; lone CR or LF stay.
      {prod::kKrFunctionWithTypeAndDeclarations,
       {"Integer", "f(a)", "a:\r\r\n\nX\rY\n;", body},
       "function f(a:X\rY\n ):Integer;\r\n" + body},
      {prod::kKrFunctionWithTypeAndDeclarations,
       {"Integer", "f", "a;", body},
       "function a ):Integer;\r\n" + body},  // no "(": no name
      {prod::kKrFunctionUntypedAndDeclarations,
       {"f(a)", "a:Integer;\r\n", body},
       "Procedure f(a:Integer );\r\n" + body},
      {prod::kKrFunctionUntypedAndDeclarations,
       {"(f)(a,b)", "b,a:Integer;\r\n", body},
       "Procedure (b,a:Integer );\r\n" + body},
  });
}

// Productions built on TYPEDEF_NAME, which the lexer never delivers.
TEST(UnreachableActions, TypedefNameProductions) {
  // Several of these pass their children through joined by a space; the pointer forms turn a
  // leading "*" into a trailing "^", and a typedef-named parameter type is written name first,
  // "T^:Integer".
  expectCases({
      {prod::kMemberTypedefName, {"T"}, "T{ATTENTION!!! Type definition here}"},
      {prod::kDeclarationSpecifierTypename, {"{STATIC} T"}, "{STATIC} T"},
      {prod::kTypeSpecifierTypename, {"T {CONST}"}, "T {CONST}"},
      {prod::kTypenameSpecTypeThenStorage, {"T", "{STATIC}"}, "T {STATIC}"},
      {prod::kTypenameSpecStorageThenType, {"{STATIC}", "T"}, "{STATIC} T"},
      {prod::kTypenameSpecPlusStorageOrQualifier, {"{STATIC} T", "{CONST}"}, "{STATIC} T {CONST}"},
      {prod::kTypenameTypeFirst, {"T"}, "T"},
      {prod::kTypenameTypeAfterQualifiers, {"{CONST}", "T"}, "{CONST} T"},
      {prod::kTypenameTypePlusQualifier, {"T", "{CONST}"}, "T {CONST}"},
      {prod::kParameterSpecifierTypedefNamed, {"{REGISTER} Integer", "T"}, "{REGISTER} Integer T"},
      {prod::kParameterTypeTypedefNamed, {"Integer", "T^"}, "T^:Integer"},
      {prod::kTagTypedefName, {"T"}, "T"},
      {prod::kDeclaratorTypename, {"T^"}, "T^"},
      {prod::kTypenameDeclaratorParen, {"(T)^"}, "(T)^"},
      {prod::kTypenameDeclaratorParam, {"T"}, "T"},
      {prod::kTypedefNameDeclarator, {"T"}, "T"},
      {prod::kTypedefNameWithSuffix, {"T", "(Integer)"}, "T (Integer)"},
      {prod::kParamTypenamePlain, {"T^"}, "T^"},
      {prod::kPlainTypenamePostfix, {"(T)"}, "(T)"},
      {prod::kPlainTypenamePointer, {"*", "T"}, "T^"},
      {prod::kPlainTypenameQualifiedPointer, {"*", "{CONST}", "T"}, "{CONST}T^"},
      {prod::kPlainPostfixParenthesised, {"(", "T^", ")"}, "(T^)"},
      {prod::kPlainPostfixWithSuffix, {"(", "T^", ")", "()"}, "(T^,())"},
      {prod::kParenTypenamePostfix, {"(T)"}, "(T)"},
      {prod::kParenTypenamePointerToSimple, {"*", "(", "T", ")"}, "(T)^"},
      {prod::kParenTypenameQualifiedPointerToSimple, {"*", "{CONST}", "(", "T", ")"}, "{CONST}(T)^"},
      {prod::kParenTypenamePointer, {"*", "(T)^"}, "(T)^^"},
      {prod::kParenTypenameQualifiedPointer, {"*", "{CONST}", "(T)^"}, "{CONST} (T)^^"},
      {prod::kParenPostfixParenthesised, {"(", "(T)^", ")"}, "((T)^)"},
      {prod::kParenPostfixSimpleWithSuffix,
       {"(", "T", ": array [0..3-1] of ", ")"},
       "(T: array [0..3-1] of )"},
      {prod::kParenPostfixWithSuffix, {"(", "(T)^", ")", "()"}, "((T)^)()"},
      {prod::kSimpleTypedefName, {"T"}, "T"},
      {prod::kSimpleParenthesised, {"(", "T", ")"}, "(T)"},
  });
}

// Entries are numbered from 1 in fill order. The number after "UserDefined" is read as decimal, so
// "003" names entry 3, and entry 256, in range but never filled, yields empty text.
TEST(UserTypeName, EntryNumberSelectsThePascalName) {
  UserTypeTable table;
  FillUserTypeTable(table, {{"DWORD", "Cardinal"}, {"a", "b"}, {"HANDLE", "THandle"}});
  FillUserTypeTable(table, {{"DWORD", "Cardinal"}});  // entries 2 and 3 keep the earlier fill
  TranslationContext context;
  context.userTypes = &table;
  EXPECT_EQ(testing::reduceWith(prod::kUserTypeName, {"UserDefined1"}, context), "Cardinal");
  EXPECT_EQ(testing::reduceWith(prod::kUserTypeName, {"UserDefined3"}, context), "THandle");
  EXPECT_EQ(testing::reduceWith(prod::kUserTypeName, {"UserDefined003"}, context), "THandle");
  EXPECT_EQ(testing::reduceWith(prod::kUserTypeName, {"UserDefined256"}, context), "");
}

// A missing number, 0, anything above 256 and a number beyond the 64-bit range all raise
// TranslationError with the line given to reduceWith, here 3.
TEST(UserTypeName, NumberNamingNoEntryStopsWithItsLine) {
  UserTypeTable table;
  TranslationContext context;
  context.userTypes = &table;
  for (const char* word : {"UserDefined", "UserDefined0", "UserDefined257", "UserDefined7000",
                           "UserDefined99999999999999999999"}) {
    try {
      // The misuse string is not wanted here; the last argument is the line the error must report.
      testing::reduceWith(prod::kUserTypeName, {word}, context, nullptr, 3);
      ADD_FAILURE() << word << " raised nothing";
    } catch (const TranslationError& e) {
      EXPECT_EQ(e.line(), 3);
      EXPECT_EQ(std::string(e.what()), "line 3: " + std::string(word) + " names no user type (1 to 256)");
    }
  }
}

}  // namespace
}  // namespace morvane
