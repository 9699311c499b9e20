// The C lexer table as the program carries it (resource "dfa"), run in the lexer
// engine: one row per case of input and expected lexemes (token, text, line, offset),
// the invalid-token errors with where the consumer stands afterwards, and the flags
// of the telling states of every list.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cgrammar/CSymbols.h"
#include "cgrammar/CTables.h"
#include "tests/lexer/LexerTestSupport.h"

namespace morvane {
namespace {

using lexertest::ScannedLexeme;
using lexertest::TableRunner;
namespace tok = cgrammar::tok;

// The table is loaded once, on the first call, into a function-local static, and every test in
// this file scans with that one runner; C++ initialises such a static only once.
const TableRunner& cTable() {
  static const TableRunner runner(cgrammar::loadLexTable());
  return runner;
}

struct Row {
  std::string input;
  std::vector<ScannedLexeme> lexemes;
  std::string error = {};                       // the code 9 message that ends the scan; empty for none
  std::int32_t lineAfter = 0, offsetAfter = 0;  // the consumer after the error
};

// Lexemes are compared in every case, so for a failing row they are the tokens delivered before
// the invalid one. The failure, its code, its message and the consumer position are checked only
// when the row names an error.
void check(const Row& row) {
  SCOPED_TRACE("input \"" + row.input + "\"");
  const auto scan = cTable().scan(row.input);
  EXPECT_EQ(scan.lexemes, row.lexemes);
  if (row.error.empty()) {
    // gtest evaluates the streamed message only when the expectation fails, so the failure is
    // dereferenced only when it holds a value.
    EXPECT_FALSE(scan.failure) << *scan.failure;
    return;
  }
  // An assertion, not an expectation: when the failure is missing, it leaves check before the
  // dereferences below.
  ASSERT_TRUE(scan.failure);
  EXPECT_EQ(scan.failure->code, 9);
  EXPECT_EQ(scan.failure->message, row.error);
  EXPECT_EQ(scan.line, row.lineAfter);
  EXPECT_EQ(scan.offset, row.offsetAfter);
}

TEST(CTokens, NamesAndKeywords) {
  // Longest match decides: "integer" and "int_" run past the keyword and become identifiers, and
  // "Int" shows that keywords are case-sensitive. Only the exact spellings "UserDefined" and
  // "UserDefined12" give kUserTypeName; one character more or fewer gives an identifier. "L" and
  // "La" without a quote are plain names.
  const Row rows[] = {
      {"int integer int_ Int",
       {{tok::kKwInt, "int", 1, 0},
        {tok::kIdentifier, "integer", 1, 4},
        {tok::kIdentifier, "int_", 1, 12},
        {tok::kIdentifier, "Int", 1, 17}}},
      {"UserDefined UserDefined12 UserDefined12a UserDefine",
       {{tok::kUserTypeName, "UserDefined", 1, 0},
        {tok::kUserTypeName, "UserDefined12", 1, 12},
        {tok::kIdentifier, "UserDefined12a", 1, 26},
        {tok::kIdentifier, "UserDefine", 1, 41}}},
      {"_x9 L La",
       {{tok::kIdentifier, "_x9", 1, 0}, {tok::kIdentifier, "L", 1, 4}, {tok::kIdentifier, "La", 1, 6}}},
  };
  for (const auto& row : rows) check(row);

  // The token of keyword i is kKwAuto + i, so this list must follow the token numbering.
  const char* keywords[] = {"auto",     "break",  "case",     "char",   "const",    "continue", "default",
                            "do",       "double", "else",     "enum",   "extern",   "float",    "for",
                            "goto",     "if",     "int",      "long",   "register", "return",   "short",
                            "signed",   "sizeof", "static",   "struct", "switch",   "typedef",  "union",
                            "unsigned", "void",   "volatile", "while"};
  Row all;
  // 32 is the length of keywords. Each lexeme's offset is the input length before its keyword is
  // appended: "auto " is five bytes, so "break" is expected at offset 5.
  for (std::int32_t i = 0; i < 32; ++i) {
    all.lexemes.push_back({tok::kKwAuto + i, keywords[i], 1, static_cast<std::int32_t>(all.input.size())});
    all.input += std::string(keywords[i]) + " ";
  }
  check(all);
}

TEST(CTokens, Punctuators) {
  // These are listed in token order, so the loop expects punctuator i to scan as kLSquare + i.
  const char* punctuators[] = {"[",   "]",  "(",  ")",  "{",  "}",   "*",   ",",  ":",  "=",  ";",  "?",
                               "...", ".",  "&",  "+",  "-",  "~",   "!",   "/",  "%",  "|",  "<",  ">",
                               "<<",  ">>", "<=", ">=", "==", "!=",  "^",   "&&", "||", "->", "++", "--",
                               "*=",  "/=", "%=", "+=", "-=", "<<=", ">>=", "&=", "^=", "|="};
  Row all;
  // There are 46 entries, each followed by one space so that no two merge; twelve one-character
  // entries come first, so "..." is expected at offset 24.
  for (std::int32_t i = 0; i < 46; ++i) {
    all.lexemes.push_back(
        {tok::kLSquare + i, punctuators[i], 1, static_cast<std::int32_t>(all.input.size())});
    all.input += std::string(punctuators[i]) + " ";
  }
  check(all);
  // Maximal munch: "a+++b" takes "++" before "+", ">>=" and "<<=" beat their shorter prefixes, and
  // with no two-dot token ".." splits into two periods.
  const Row rows[] = {
      {"a+++b",
       {{tok::kIdentifier, "a", 1, 0},
        {tok::kPlusPlus, "++", 1, 1},
        {tok::kPlus, "+", 1, 3},
        {tok::kIdentifier, "b", 1, 4}}},
      {"x>>=1<<=2->y",
       {{tok::kIdentifier, "x", 1, 0},
        {tok::kGreaterGreaterEqual, ">>=", 1, 1},
        {tok::kDecimalConstant, "1", 1, 4},
        {tok::kLessLessEqual, "<<=", 1, 5},
        {tok::kDecimalConstant, "2", 1, 8},
        {tok::kMinusGreater, "->", 1, 9},
        {tok::kIdentifier, "y", 1, 11}}},
      {"... .. .",
       {{tok::kPeriodPeriodPeriod, "...", 1, 0},
        {tok::kPeriod, ".", 1, 4},
        {tok::kPeriod, ".", 1, 5},
        {tok::kPeriod, ".", 1, 7}}},
      // After two dots the automaton is inside "..." and fails on x: the second dot is given back.
      {"..x", {{tok::kPeriod, ".", 1, 0}, {tok::kPeriod, ".", 1, 1}, {tok::kIdentifier, "x", 1, 2}}},
  };
  for (const auto& row : rows) check(row);
}

TEST(CTokens, IntegerAndFloatConstants) {
  // A second l or u ends the constant: "12ll" gives "12l" and an identifier "l", and "12uu" gives
  // "12u" and "u". Hex digits may mix cases after 0x or 0X. A dot without following digits gives a
  // dot constant ("1.", "1.e5", "1.F"), digits after it a fraction constant, and an exponent
  // without a dot an exponent constant. In "1.5.5" the second dot starts a new fraction constant.
  const Row rows[] = {
      {"0 07 0x1FUL 12lu 12uL 12ll",
       {{tok::kOctalConstant, "0", 1, 0},
        {tok::kOctalConstant, "07", 1, 2},
        {tok::kHexConstant, "0x1FUL", 1, 5},
        {tok::kDecimalConstant, "12lu", 1, 12},
        {tok::kDecimalConstant, "12uL", 1, 17},
        {tok::kDecimalConstant, "12l", 1, 22},
        {tok::kIdentifier, "l", 1, 25}}},
      {"12uu 0XAbc",
       {{tok::kDecimalConstant, "12u", 1, 0},
        {tok::kIdentifier, "u", 1, 3},
        {tok::kHexConstant, "0XAbc", 1, 5}}},
      // Back to the last accepting state: 0, then x.
      {"0x y",
       {{tok::kOctalConstant, "0", 1, 0}, {tok::kIdentifier, "x", 1, 1}, {tok::kIdentifier, "y", 1, 3}}},
      {"0x", {{tok::kOctalConstant, "0", 1, 0}, {tok::kIdentifier, "x", 1, 1}}},
      // The float patterns read digits after a leading 0; 089 alone is 0 and 89.
      {"089 089.5",
       {{tok::kOctalConstant, "0", 1, 0},
        {tok::kDecimalConstant, "89", 1, 1},
        {tok::kFloatFractionConstant, "089.5", 1, 4}}},
      {"1. 1.e5 1.F .5 0.25 3.0e2f 1e10 1e10L",
       {{tok::kFloatDotConstant, "1.", 1, 0},
        {tok::kFloatDotConstant, "1.e5", 1, 3},
        {tok::kFloatDotConstant, "1.F", 1, 8},
        {tok::kFloatFractionConstant, ".5", 1, 12},
        {tok::kFloatFractionConstant, "0.25", 1, 15},
        {tok::kFloatFractionConstant, "3.0e2f", 1, 20},
        {tok::kFloatExponentConstant, "1e10", 1, 27},
        {tok::kFloatExponentConstant, "1e10L", 1, 32}}},
      // No sign in the exponent.
      {"1e-5",
       {{tok::kDecimalConstant, "1", 1, 0},
        {tok::kIdentifier, "e", 1, 1},
        {tok::kMinus, "-", 1, 2},
        {tok::kDecimalConstant, "5", 1, 3}}},
      {"1e", {{tok::kDecimalConstant, "1", 1, 0}, {tok::kIdentifier, "e", 1, 1}}},
      {"1.5.5", {{tok::kFloatFractionConstant, "1.5", 1, 0}, {tok::kFloatFractionConstant, ".5", 1, 3}}},
  };
  for (const auto& row : rows) check(row);
}

TEST(CTokens, CharacterConstants) {
  // Each constant starts a new line, so lines and offsets are checked too. '\0' and '\177' give
  // the octal token and '\x41' and '\xFFF' the hex token, but four escape digits ('\1234',
  // '\x4142') give the plain kCharConstant. The L prefix stays in the lexeme text. By the greedy
  // rule below, "'\0' + '\1'" is also one plain constant.
  const Row rows[] = {
      {"'\\n'\n'\\0'\n'\\x41'\n'\\x4142'\n'\\177'\n'\\1234'\n'\\xFFF'\nL'a'\n'''\n'\\''\nL'\\0'\nL'\\x7f'",
       {{tok::kCharConstant, "'\\n'", 1, 0},
        {tok::kCharOctalConstant, "'\\0'", 2, 1},
        {tok::kCharHexConstant, "'\\x41'", 3, 1},
        {tok::kCharConstant, "'\\x4142'", 4, 1},
        {tok::kCharOctalConstant, "'\\177'", 5, 1},
        {tok::kCharConstant, "'\\1234'", 6, 1},
        {tok::kCharHexConstant, "'\\xFFF'", 7, 1},
        {tok::kCharConstant, "L'a'", 8, 1},
        {tok::kCharConstant, "'''", 9, 1},  // the first character after the quote is content, even a quote
        {tok::kCharConstant, "'\\''", 10, 1},
        {tok::kCharOctalConstant, "L'\\0'", 11, 1},
        {tok::kCharHexConstant, "L'\\x7f'", 12, 1}}},
      // A constant runs to the last quote on its line that no tab or line feed cuts off.
      {"c = 'a'; d = 'b'",
       {{tok::kIdentifier, "c", 1, 0}, {tok::kEqual, "=", 1, 2}, {tok::kCharConstant, "'a'; d = 'b'", 1, 4}}},
      {"'a' + 'b'", {{tok::kCharConstant, "'a' + 'b'", 1, 0}}},
      {"'\\0' + '\\1'", {{tok::kCharConstant, "'\\0' + '\\1'", 1, 0}}},
      {"c = 'a';\nd = 'b'",
       {{tok::kIdentifier, "c", 1, 0},
        {tok::kEqual, "=", 1, 2},
        {tok::kCharConstant, "'a'", 1, 4},
        {tok::kSemi, ";", 1, 7},
        {tok::kIdentifier, "d", 2, 1},
        {tok::kEqual, "=", 2, 3},
        {tok::kCharConstant, "'b'", 2, 5}}},
      {"'a';\t'b'",
       {{tok::kCharConstant, "'a'", 1, 0}, {tok::kSemi, ";", 1, 3}, {tok::kCharConstant, "'b'", 1, 5}}},
  };
  for (const auto& row : rows) check(row);
}

TEST(CTokens, StringLiterals) {
  // A string is three kinds of token: the opening quote with its L, the text, and the closing
  // quote. The quote switches to list 3, as the telling states below show. Input that ends inside
  // a string, as in "\"abc" or "\"x\\", leaves it open with no failure. The row with a line feed
  // also ends without a failure and with nothing after the empty text. Tab and the byte 0xE9 are
  // ordinary text.
  const Row rows[] = {
      {"\"abc\"",
       {{tok::kStringOpen, "\"", 1, 0}, {tok::kStringText, "abc", 1, 1}, {tok::kStringClose, "\"", 1, 4}}},
      {"L\"x\"",
       {{tok::kStringOpen, "L\"", 1, 0}, {tok::kStringText, "x", 1, 2}, {tok::kStringClose, "\"", 1, 3}}},
      // The closing quote is the longer match: no STRING_TEXT between.
      {"\"\"", {{tok::kStringOpen, "\"", 1, 0}, {tok::kStringClose, "\"", 1, 1}}},
      {"\"a\\\"b\"",
       {{tok::kStringOpen, "\"", 1, 0}, {tok::kStringText, "a\\\"b", 1, 1}, {tok::kStringClose, "\"", 1, 5}}},
      // A run of backslashes escapes the character after it as a whole, a quote too.
      {"\"a\\\\\"b\";",
       {{tok::kStringOpen, "\"", 1, 0},
        {tok::kStringText, "a\\\\\"b", 1, 1},
        {tok::kStringClose, "\"", 1, 6},
        {tok::kSemi, ";", 1, 7}}},
      {"\"x\\", {{tok::kStringOpen, "\"", 1, 0}, {tok::kStringText, "x\\", 1, 1}}},
      {"\"a\" \"b\"",
       {{tok::kStringOpen, "\"", 1, 0},
        {tok::kStringText, "a", 1, 1},
        {tok::kStringClose, "\"", 1, 2},
        {tok::kStringOpen, "\"", 1, 4},
        {tok::kStringText, "b", 1, 5},
        {tok::kStringClose, "\"", 1, 6}}},
      {"\"t\t\xe9\"",
       {{tok::kStringOpen, "\"", 1, 0},
        {tok::kStringText, "t\t\xe9", 1, 1},
        {tok::kStringClose, "\"", 1, 4}}},
      // Before a line feed the lexer delivers an empty STRING_TEXT without advancing.
      {"\"ab\ncd\"",
       {{tok::kStringOpen, "\"", 1, 0}, {tok::kStringText, "ab", 1, 1}, {tok::kStringText, "", 1, 3}}},
      {"\"abc", {{tok::kStringOpen, "\"", 1, 0}, {tok::kStringText, "abc", 1, 1}}},
  };
  for (const auto& row : rows) check(row);
}

TEST(CTokens, CommentsAndBlanks) {
  const Row rows[] = {
      {"", {}},
      {"\t\n \n", {}},
      {"ab cd\nxy z",
       {{tok::kIdentifier, "ab", 1, 0},
        {tok::kIdentifier, "cd", 1, 3},
        {tok::kIdentifier, "xy", 2, 1},
        {tok::kIdentifier, "z", 2, 4}}},
      {"a/*x\ny\nz*/b", {{tok::kIdentifier, "a", 1, 0}, {tok::kIdentifier, "b", 3, 4}}},
      {"a//b\nc", {{tok::kIdentifier, "a", 1, 0}, {tok::kIdentifier, "c", 2, 1}}},
      {"/* a /* b */ c", {{tok::kIdentifier, "c", 1, 13}}},  // no nesting
      {"x/**/y", {{tok::kIdentifier, "x", 1, 0}, {tok::kIdentifier, "y", 1, 5}}},
      {"/* ** / */z", {{tok::kIdentifier, "z", 1, 10}}},
      {"a /* open", {{tok::kIdentifier, "a", 1, 0}}},
      {"b // end", {{tok::kIdentifier, "b", 1, 0}}},
      {"a */", {{tok::kIdentifier, "a", 1, 0}, {tok::kStar, "*", 1, 2}, {tok::kSlash, "/", 1, 3}}},
      {"/=/", {{tok::kSlashEqual, "/=", 1, 0}, {tok::kSlash, "/", 1, 2}}},
  };
  for (const auto& row : rows) check(row);
  const auto end = cTable().scan("ab cd\nxy z");
  EXPECT_EQ(end.line, 2);
  EXPECT_EQ(end.offset, 5);
}

TEST(CTokens, InvalidTokens) {
  const Row rows[] = {
      {"#include", {}, "Lexer0105e: Invalid token, Line 1, Offset 0, #", 1, 1},
      {"a\rb", {{tok::kIdentifier, "a", 1, 0}}, "Lexer0105e: Invalid token, Line 1, Offset 1, \r", 1, 2},
      {"a@b", {{tok::kIdentifier, "a", 1, 0}}, "Lexer0105e: Invalid token, Line 1, Offset 1, @", 1, 2},
      // Unterminated constants: the text runs up to and including the failing character.
      {"x = 'abc\ny",
       {{tok::kIdentifier, "x", 1, 0}, {tok::kEqual, "=", 1, 2}},
       "Lexer0105e: Invalid token, Line 1, Offset 4, 'abc\n",
       2,
       1},
      {"'' ;\nz", {}, "Lexer0105e: Invalid token, Line 1, Offset 0, '' ;\n", 2, 1},
      {"''", {}, "Lexer0105e: Invalid token, Line 1, Offset 0, ''", 1, 2},
      {"'", {}, "Lexer0105e: Invalid token, Line 1, Offset 0, '", 1, 1},
      {"'\t'", {}, "Lexer0105e: Invalid token, Line 1, Offset 0, '\t", 1, 2},
      {"L'", {{tok::kIdentifier, "L", 1, 0}}, "Lexer0105e: Invalid token, Line 1, Offset 1, '", 1, 2},
      {"a\n\xe9", {{tok::kIdentifier, "a", 1, 0}}, "Lexer0105e: Invalid token, Line 2, Offset 1, \xe9", 2, 2},
  };
  for (const auto& row : rows) check(row);

  // Every byte that starts no token: the control characters other than tab and line
  // feed, $ @ ` \ and 128 to 255.
  for (int byte = 0; byte < 256; ++byte) {
    // '#' is left out as well, so "#include" fails at its first byte, as in the rows above.
    const bool starts = byte == '\t' || byte == '\n' ||
                        (byte >= 0x20 && byte < 0x7f && byte != '$' && byte != '@' && byte != '`' &&
                         byte != '\\' && byte != '#');
    // Each byte is followed by a space, so any token it starts ends at a blank. After a lone quote
    // the space is taken as content and no closing quote follows, which is why the quote fails.
    const auto scan = cTable().scan(std::string(1, static_cast<char>(byte)) + " ");
    if (starts) {
      // A quote alone is an unterminated constant; anything else scans cleanly.
      EXPECT_EQ(scan.failure.has_value(), byte == '\'') << "byte " << byte;
      continue;
    }
    SCOPED_TRACE("byte " + std::to_string(byte));
    ASSERT_TRUE(scan.failure);
    EXPECT_EQ(scan.failure->code, 9);
    // Only the prefix is compared, since the message ends with the byte itself, which may be a
    // control character.
    EXPECT_EQ(scan.failure->message.rfind("Lexer0105e: Invalid token, Line 1, Offset 0, ", 0), 0u);
    EXPECT_EQ(scan.line, 1);
    // The consumer stops right after the byte, before the space; the scan goes no further than the
    // failure.
    EXPECT_EQ(scan.offset, 1);
  }
}

TEST(CTokens, TellingStatesOfEveryList) {
  const TableRunner& c = cTable();
  // The start marker: state 0 of every list ends its row with it, to a state that
  // accepts token -1 and is skipped; no other state has a marker transition.
  for (std::int32_t list = 0; list < 4; ++list) {
    SCOPED_TRACE("list " + std::to_string(list));
    // A negative result would mean there is no marker transition; the assertion then ends the
    // whole test.
    const std::int32_t marked = c.next(list, 0, -1);
    ASSERT_GE(marked, 0);
    EXPECT_EQ(c.record(list, marked).token, -1);
    EXPECT_EQ(c.record(list, marked).flags, 0x50u);
    for (std::int32_t s = 1; s < c.stateCount(list); ++s) EXPECT_EQ(c.next(list, s, -1), -1) << "state " << s;
  }
  // Each row walks its text from the list's start state and names the token, the list index and
  // the flags that the reached state must carry.
  struct Telling {
    std::int32_t list;
    const char* text;
    std::int32_t token, listIndex;
    std::uint32_t flags;
  };
  const Telling rows[] = {
      {0, "\t", 51, 0, 0x50},  {0, "\n", 51, 0, 0x50}, {0, " ", 51, 0, 0x50},   {0, "/*", 63, 1, 0x70},
      {0, "//", 64, 2, 0x70},  {0, "\"", 65, 3, 0x30}, {0, "L\"", 65, 3, 0x30}, {0, "x", 53, 0, 0x10},
      {1, "*/", 147, 0, 0x58}, {1, "*", 145, 0, 0x50}, {1, "a", 145, 0, 0x50},  {1, "\n", 146, 0, 0x50},
      {2, "\n", 149, 0, 0x58}, {2, "*", 148, 0, 0x50}, {3, "", 150, 0, 0x10},   {3, "a\\", 150, 0, 0x10},
      {3, "\"", 151, 0, 0x18},
  };
  for (const auto& t : rows) {
    SCOPED_TRACE(std::to_string(t.list) + ": \"" + t.text + "\"");
    // A negative state means the text has no path; ASSERT then ends the whole test, not just this
    // row.
    const std::int32_t state = c.walk(t.list, t.text);
    ASSERT_GE(state, 0);
    EXPECT_EQ(c.record(t.list, state).token, t.token);
    EXPECT_EQ(c.record(t.list, state).listIndex, t.listIndex);
    EXPECT_EQ(c.record(t.list, state).flags, t.flags);
  }
  // Only the flag combinations of the C table occur; a state that accepts nothing has
  // an empty record.
  const std::set<std::uint32_t> used{0x10, 0x18, 0x30, 0x50, 0x58, 0x70};
  // Every state of every list is checked, whether it accepts or not.
  for (std::int32_t list = 0; list < 4; ++list)
    for (std::int32_t s = 0; s < c.stateCount(list); ++s) {
      const auto& r = c.record(list, s);
      // Flags 0 mark a state that accepts nothing, and its token and list index must then be 0 as
      // well.
      if (r.flags == 0)
        EXPECT_TRUE(r.token == 0 && r.listIndex == 0);
      else
        EXPECT_TRUE(used.count(r.flags)) << "list " << list << " state " << s << " flags " << r.flags;
    }
}

}  // namespace
}  // namespace morvane
