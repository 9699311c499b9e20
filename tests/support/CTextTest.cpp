// The C text scanner: each kind of piece, where pieces end when a literal or a
// comment is not closed, line and column, a text read line by line from inside a
// comment; and the clamped number reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CText.h"

namespace morvane {
namespace {

struct Seen {
  CPieceKind kind;
  std::string text;
  std::int32_t line;
  std::int32_t column;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << static_cast<int>(seen.kind) << " '" << seen.text << "' " << seen.line << ":" << seen.column;
}

std::vector<Seen> pieces(std::string_view text, bool insideComment = false) {
  std::vector<Seen> seen;
  CTextScanner scanner(text, insideComment);
  for (CPiece piece; scanner.next(piece);)
    seen.push_back({piece.kind, std::string(piece.text), piece.line, piece.column});
  return seen;
}

using K = CPieceKind;

TEST(CTextScanner, CutsTheTextIntoPieces) {
  const struct {
    const char* text;
    std::vector<Seen> expected;
  } cases[] = {
      {"int x1=0x1fULL;",
       {{K::Word, "int", 1, 1},
        {K::Blank, " ", 1, 4},
        {K::Word, "x1", 1, 5},
        {K::Other, "=", 1, 7},
        {K::Number, "0x1fULL", 1, 8},
        {K::Other, ";", 1, 15}}},
      {"1e+5 1.5f", {{K::Number, "1e+5", 1, 1}, {K::Blank, " ", 1, 5}, {K::Number, "1.5f", 1, 6}}},
      // Nothing inside a literal or a comment is a name or punctuation.
      {"\"a/*b\\\"c\"'\\''", {{K::String, "\"a/*b\\\"c\"", 1, 1}, {K::Character, "'\\''", 1, 10}}},
      {"L\"w\" L'c' L",
       {{K::String, "L\"w\"", 1, 1},
        {K::Blank, " ", 1, 5},
        {K::Character, "L'c'", 1, 6},
        {K::Blank, " ", 1, 10},
        {K::Word, "L", 1, 11}}},
      {"a/* x;\n */b// c;\nd",
       {{K::Word, "a", 1, 1},
        {K::Comment, "/* x;\n */", 1, 2},
        {K::Word, "b", 2, 4},
        {K::Comment, "// c;", 2, 5},
        {K::Blank, "\n", 2, 10},
        {K::Word, "d", 3, 1}}},
      // Unclosed: a literal stops at its line's end, a comment at the text's end.
      {"\"open\nx", {{K::String, "\"open", 1, 1}, {K::Blank, "\n", 1, 6}, {K::Word, "x", 2, 1}}},
      {"'\\\nx", {{K::Character, "'\\", 1, 1}, {K::Blank, "\n", 1, 3}, {K::Word, "x", 2, 1}}},
      {"x /* open", {{K::Word, "x", 1, 1}, {K::Blank, " ", 1, 2}, {K::Comment, "/* open", 1, 3}}},
      {"a \\\n b\\c",
       {{K::Word, "a", 1, 1},
        {K::Blank, " \\\n ", 1, 2},
        {K::Word, "b", 2, 2},
        {K::Other, "\\", 2, 3},
        {K::Word, "c", 2, 4}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(pieces(c.text), c.expected) << c.text;
}

TEST(CTextScanner, ALineReadAloneMayStartAndEndInsideAComment) {
  CTextScanner opens("int a; /* begins");
  for (CPiece piece; opens.next(piece);) {
  }
  EXPECT_TRUE(opens.endsInsideComment());
  EXPECT_EQ(pieces("still */ int b;", true).front(), (Seen{K::Comment, "still */", 1, 1}));
  CTextScanner stays("no end here", true);
  for (CPiece piece; stays.next(piece);) {
  }
  EXPECT_TRUE(stays.endsInsideComment());
  CTextScanner quoted("\"/*\" x");
  for (CPiece piece; quoted.next(piece);) {
  }
  EXPECT_FALSE(quoted.endsInsideComment());
}

TEST(CText, IdentifierCharsAndClampedNumbers) {
  for (const char c : std::string("azAZ09_")) EXPECT_TRUE(isIdentifierChar(c)) << c;
  for (const char c : std::string(" .$@\xE9-")) EXPECT_FALSE(isIdentifierChar(c)) << c;
  EXPECT_EQ(clampedNumber("", 100), 0);
  EXPECT_EQ(clampedNumber("42", 100), 42);
  EXPECT_EQ(clampedNumber("100", 100), 100);
  EXPECT_EQ(clampedNumber("99999999999999999999999", INT32_MAX), INT32_MAX);
}

}  // namespace
}  // namespace morvane
