// The one-constant macro bodies and their Pascal values, and the const block.
#include <gtest/gtest.h>

#include "preprocess/MacroConstants.h"

namespace morvane {
namespace {

// Integer suffixes and wide prefixes drop, and hex turns into $ with its digits' case kept. Octal
// 017 becomes decimal 15. Outer blanks and parentheses go, and a minus sign joins the number.
// Strings and chars are written in single quotes. '\101' becomes #65, while '\x41' becomes 'A'.
TEST(MacroConstants, OneConstantBodiesTakeTheTranslatorsForm) {
  const struct {
    const char* body;
    const char* value;
  } cases[] = {
      {" 10", "10"},
      {"10UL", "10"},
      {"10ULL", "10"},
      {"0x1fLL", "$1f"},
      {"0x1F", "$1F"},
      {"0x1fu", "$1f"},
      {"017", "15"},
      {"0", "0"},
      {"1.5", "1.5"},
      {"2.5f", "2.5"},
      {"1e3", "1e3"},
      {".5", ".5"},
      {"-5", "-5"},
      {"(-5)", "-5"},
      {" ( 42 ) ", "42"},
      {"- 0x10", "-$10"},
      {"'c'", "'c'"},
      {"L'c'", "'c'"},
      {"'\\n'", "'\\n'"},
      {"'\\101'", "#65"},
      {"'\\x41'", "'A'"},
      {"\"x\"", "'x'"},
      {"\"a\\\"b\"", "'a\\\"b'"},
      {"L\"wide\"", "'wide'"},
      {"\"\"", "''"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> value = pascalConstantValue(c.body);
    // Stops at the first body without a value, so that an empty optional is never dereferenced
    // below.
    ASSERT_TRUE(value.has_value()) << c.body;
    EXPECT_EQ(*value, c.value) << c.body;
  }
}

// Names, expressions, two strings in a row, unbalanced parentheses or braces, a trailing ';', a
// minus before a char or string, and malformed numbers such as 0x, 08 or 10LLL give no value.
TEST(MacroConstants, AnythingElseStaysAMacro) {
  for (const char* body : {"", " ", "N", "1 + 2", "(1) + (2)", "-x", "\"a\" \"b\"", "0x", "08", "10LLL",
                           "-'c'", "-\"x\"", "((1)", "{ 1 }", "1;"}) {
    EXPECT_FALSE(pascalConstantValue(body).has_value()) << body;
  }
}

// An empty list gives no lines, not even "const". Otherwise "const" comes first, followed by one
// "name = value;" line per constant in the given order.
TEST(MacroConstants, ConstBlockListsTheConstantsInOrder) {
  EXPECT_TRUE(constBlockLines({}).empty());
  const std::vector<std::string> expected = {"const", "N = 10;", "TITLE = 'x';"};
  EXPECT_EQ(constBlockLines({{"N", "10"}, {"TITLE", "'x'"}}), expected);
}

}  // namespace
}  // namespace morvane
