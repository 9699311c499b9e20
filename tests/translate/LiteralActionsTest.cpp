// The digit-string conversions, the constant and string actions (the constant,
// string_literal_list and string_literal productions) and the progress value.
#include <gtest/gtest.h>

#include <string>

#include "tests/translate/TestRhs.h"
#include "translate/DigitStrings.h"

namespace morvane {
namespace {

// Checks the digit-string helpers and the literal actions case by case. Octal and hex texts are
// read modulo 2^32 and reinterpreted as signed, and C suffixes are stripped. Constants and
// character escapes become Pascal forms, strings are quoted and cut, and progressPercent is traced
// through its 32-bit wraparound.
TEST(DigitStrings, OctalToInt) {
  struct Case {
    const char* digits;
    std::int32_t value;
  };
  // A digit's weight 8^k is a multiple of 2^32 once 3k ≥ 32, so only the last eleven digits count:
  // thirty 7s reduce to eleven 7s, which is 2^33 - 1, or 0xFFFFFFFF mod 2^32.
  const Case cases[] = {
      {"017", 15},
      {"0", 0},
      {"0L", 0},
      {"0uL", 0},
      {"", 0},
      {"0777", 511},
      {"037777777777", -1},         // 2^32 - 1
      {"020000000000", INT32_MIN},  // 2^31
      {"040000000001", 1},          // 2^32 + 1 wraps
      // Digits whose weight is a multiple of 2^32 add nothing, however many.
      {"0777777777777777777777777777777", static_cast<std::int32_t>(0xFFFFFFFFu)},
      {"01000000000000000000000000000000005", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(OctalToInt(c.digits), c.value) << c.digits;
}

TEST(DigitStrings, HexToInt) {
  struct Case {
    const char* digits;
    std::int32_t value;
  };
  // Suffix letters in either case are ignored and hex digits may be either case; 0x100000005 keeps
  // its low 32 bits, 5, and "0x" alone reads as 0.
  const Case cases[] = {
      {"0x1F", 31},
      {"0X1fUL", 31},
      {"0xabLu", 171},
      {"0xFFFFFFFF", -1},
      {"0x80000000", INT32_MIN},
      {"0x100000005", 5},
      {"0x", 0},
      {"0x123456789ABCDEF0", static_cast<std::int32_t>(0x9ABCDEF0u)},
  };
  for (const Case& c : cases) EXPECT_EQ(HexToInt(c.digits), c.value) << c.digits;
}

TEST(DigitStrings, StripSuffixTakesAnyNumberInAnyOrder) {
  // Trailing characters from the set are removed while any remain, so a string made only of them
  // becomes empty.
  EXPECT_EQ(stripSuffix("123UL", "lLuU"), "123");
  EXPECT_EQ(stripSuffix("123lu", "lLuU"), "123");
  EXPECT_EQ(stripSuffix("1uLlU", "lLuU"), "1");
  EXPECT_EQ(stripSuffix("uuu", "lLuU"), "");
  EXPECT_EQ(stripSuffix("2.5L", "lLfF"), "2.5");
}

struct ConstantCase {
  std::uint32_t production;
  std::string token;
  std::string text;
};

TEST(LiteralActions, Constants) {
  // Hex keeps its digits as written after "$", and octal is printed in decimal, signed. The L
  // prefix of a wide character is dropped. An octal escape becomes "#" with its full value, so
  // \777 gives #511, while a hex escape keeps only its low byte.
  const ConstantCase cases[] = {
      {prod::kHexConstant, "0x1FUL", "$1F"},
      {prod::kHexConstant, "0XabLu", "$ab"},
      {prod::kOctalConstant, "017", "15"},
      {prod::kOctalConstant, "0", "0"},
      {prod::kOctalConstant, "0L", "0"},
      {prod::kOctalConstant, "037777777777", "-1"},
      {prod::kDecimalConstant, "123UL", "123"},
      {prod::kDecimalConstant, "123lu", "123"},
      {prod::kFloatDotConstant, "1.", "1."},
      {prod::kFloatDotConstant, "1.F", "1."},
      {prod::kFloatFractionConstant, "1.5f", "1.5"},
      {prod::kFloatFractionConstant, ".5", ".5"},
      {prod::kFloatExponentConstant, "1e5F", "1e5"},
      {prod::kFloatExponentConstant, "2e3L", "2e3"},
      {prod::kCharConstant, "'a'", "'a'"},
      {prod::kCharConstant, "L'a'", "'a'"},
      {prod::kCharConstant, "'\\n'", "'\\n'"},
      {prod::kCharConstant, "'\\''", "'\\''"},
      {prod::kCharOctalConstant, "'\\101'", "#65"},
      {prod::kCharOctalConstant, "'\\0'", "#0"},
      {prod::kCharOctalConstant, "'\\777'", "#511"},
      {prod::kCharOctalConstant, "L'\\12'", "#10"},
      {prod::kCharHexConstant, "'\\x41'", "'A'"},
      {prod::kCharHexConstant, "'\\x4a'", "'J'"},
      {prod::kCharHexConstant, "'\\X4A'", "'J'"},
      {prod::kCharHexConstant, "'\\x141'", "'A'"},  // low byte only
      {prod::kCharHexConstant, "'\\x0'", std::string("'\0'", 3)},
      {prod::kCharHexConstant, "'\\xff'", "'\xff'"},
      {prod::kCharHexConstant, "'\\xd'", "'\r'"},
  };
  const TranslationContext context;
  for (const ConstantCase& c : cases) {
    std::string misuse;
    EXPECT_EQ(testing::reduceWith(c.production, {c.token}, context, &misuse), c.text)
        << c.production << " " << c.token;
    EXPECT_EQ(misuse, "");
  }
}

// The body is copied unchanged between single quotes, even an apostrophe or backslash, and
// anything past 255 characters is dropped; body300 cycles a to z so the cut point shows.
TEST(LiteralActions, StringsAreCopiedAndCutAt255) {
  const TranslationContext context;
  EXPECT_EQ(testing::reduceWith(prod::kStringLiteral, {"\"", "Hello\\n", "\""}, context), "'Hello\\n'");
  EXPECT_EQ(testing::reduceWith(prod::kStringLiteral, {"L\"", "it's", "\""}, context), "'it's'");
  const std::string body255(255, 'x');
  EXPECT_EQ(testing::reduceWith(prod::kStringLiteral, {"\"", body255, "\""}, context), "'" + body255 + "'");
  EXPECT_EQ(testing::reduceWith(prod::kStringLiteral, {"\"", body255 + "y", "\""}, context),
            "'" + body255 + "'");
  std::string body300;
  for (int i = 0; i < 300; ++i) body300 += static_cast<char>('a' + i % 26);
  EXPECT_EQ(testing::reduceWith(prod::kStringLiteral, {"\"", body300, "\""}, context),
            "'" + body300.substr(0, 255) + "'");
  // Adjacent literals are joined with " + ".
  EXPECT_EQ(testing::reduceWith(prod::kNextStringLiteral, {"'a' + 'b'", "'c'"}, context), "'a' + 'b' + 'c'");
  EXPECT_EQ(testing::reduceWith(prod::kPrimaryIdentifier, {"begin"}, context), "begin");
  EXPECT_EQ(testing::reduceWith(prod::kPrimaryParenthesised, {"(", "x", ")"}, context), "(x)");
}

TEST(ProgressPercent, LinePerCountTruncatedAndNotClamped) {
  // Computed as line × 100 / count in signed 32 bits: 61 lines of 60 give 101, not clamped, and a
  // count of zero or below gives 0.
  EXPECT_EQ(progressPercent(30, 60), 50);
  EXPECT_EQ(progressPercent(61, 60), 101);
  EXPECT_EQ(progressPercent(1, 3), 33);
  EXPECT_EQ(progressPercent(2, 3), 66);
  EXPECT_EQ(progressPercent(0, 10), 0);
  EXPECT_EQ(progressPercent(5, 0), 0);
  EXPECT_EQ(progressPercent(5, -4), 0);
  // line x 100 wraps in 32 bits: 21474837 x 100 = 2147483700 = -2147483596 (mod 2^32).
  EXPECT_EQ(progressPercent(21474837, 1), -2147483596);
  EXPECT_EQ(progressPercent(21474837, 1000), -2147483);  // truncated toward zero
  // INT32_MAX × 100 = 100 × 2^31 - 100, and 100 × 2^31 is a multiple of 2^32, leaving -100.
  EXPECT_EQ(progressPercent(INT32_MAX, 1), -100);
}

}  // namespace
}  // namespace morvane
