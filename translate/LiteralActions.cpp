// Actions of the constant, string_literal_list, string_literal and primary_expression
// productions: constants, string literals, identifiers and parentheses; and the octal
// and hexadecimal digit-string conversions.
#include <cstddef>

#include "translate/ReduceActions.h"

namespace morvane {

namespace {

constexpr std::string_view kIntegerSuffixes = "lLuU";
constexpr std::string_view kFloatSuffixes = "lLfF";
// Longest string body that string_literal keeps.
constexpr std::size_t kMaxStringBody = 255;

std::string_view dropFront(std::string_view text, std::size_t n) {
  return text.substr(n < text.size() ? n : text.size());
}

// Digits in wrapping 32-bit arithmetic: Horner's rule in uint32_t gives the sum of
// digit x base^position modulo 2^32, converted to signed once at the end.
std::int32_t sumDigits(std::string_view digits, std::uint32_t base) {
  std::uint32_t value = 0;
  for (char c : digits) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    value = value * base + digit;
  }
  return static_cast<std::int32_t>(value);
}

std::string_view withoutLeadingL(std::string_view text) {
  return !text.empty() && text.front() == 'L' ? text.substr(1) : text;
}

// The digits of '\101' or '\x41': the quote and the backslash dropped in front, the
// closing quote at the end.
std::string escapeDigits(std::string_view token) {
  std::string_view body = dropFront(withoutLeadingL(token), 2);
  if (!body.empty()) body.remove_suffix(1);
  return "0" + std::string(body);
}

// 0x1FUL -> $1F: digits keep their case.
Text hexConstant(Rhs& r) { return join("$", dropFront(stripSuffix(r.tok(0), kIntegerSuffixes), 2)); }

Text octalConstant(Rhs& r) { return textOf(std::to_string(OctalToInt(r.tok(0)))); }

Text strippedConstant(Rhs& r) { return textOf(stripSuffix(r.tok(0), r.arg())); }

// '\101' -> #65; the full value, up to 511, not reduced to a byte.
Text charOctalConstant(Rhs& r) { return join("#", std::to_string(OctalToInt(escapeDigits(r.tok(0))))); }

// '\x41' -> 'A': only the low byte of the value is kept.
Text charHexConstant(Rhs& r) {
  const auto value = static_cast<std::uint32_t>(HexToInt(escapeDigits(r.tok(0))));
  const char byte = static_cast<char>(value & 0xFFu);
  return join("'", std::string_view(&byte, 1), "'");
}

// No escape conversion: the body is copied byte for byte, cut at 255 characters.
Text stringLiteral(Rhs& r) { return join("'", r.tok(1).substr(0, kMaxStringBody), "'"); }

constexpr ActionRow kRows[] = {
    {prod::kHexConstant, "constant: HEX_CONSTANT", hexConstant},
    {prod::kOctalConstant, "constant: OCTAL_CONSTANT", octalConstant},
    {prod::kDecimalConstant, "constant: DECIMAL_CONSTANT", strippedConstant, kIntegerSuffixes},
    {prod::kFloatDotConstant, "constant: FLOAT_DOT_CONSTANT", strippedConstant, kFloatSuffixes},
    {prod::kFloatFractionConstant, "constant: FLOAT_FRACTION_CONSTANT", strippedConstant, kFloatSuffixes},
    {prod::kFloatExponentConstant, "constant: FLOAT_EXPONENT_CONSTANT", strippedConstant, kFloatSuffixes},
    {prod::kCharConstant, "constant: CHAR_CONSTANT",
     [](Rhs& r) { return textOf(withoutLeadingL(r.tok(0))); }},
    {prod::kCharOctalConstant, "constant: CHAR_OCTAL_CONSTANT", charOctalConstant},
    {prod::kCharHexConstant, "constant: CHAR_HEX_CONSTANT", charHexConstant},
    {prod::kFirstStringLiteral, "string_literal_list: string_literal", build::pass},
    {prod::kNextStringLiteral, "string_literal_list: string_literal_list string_literal", build::joinNext,
     " + "},
    {prod::kStringLiteral, "string_literal: STRING_OPEN STRING_TEXT STRING_CLOSE", stringLiteral},
    {prod::kPrimaryIdentifier, "primary_expression: IDENTIFIER", build::token},
    {prod::kPrimaryConstant, "primary_expression: constant", build::pass},
    {prod::kPrimaryStrings, "primary_expression: string_literal_list", build::pass},
    {prod::kPrimaryParenthesised, "primary_expression: '(' expression ')'", build::parenthesised},
};

}  // namespace

std::span<const ActionRow> literalActions() { return kRows; }

std::string_view stripSuffix(std::string_view text, std::string_view suffixSet) {
  while (!text.empty() && suffixSet.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

std::int32_t OctalToInt(std::string_view digits) {
  return sumDigits(dropFront(stripSuffix(digits, kIntegerSuffixes), 1), 8);
}

std::int32_t HexToInt(std::string_view digits) {
  return sumDigits(dropFront(stripSuffix(digits, kIntegerSuffixes), 2), 16);
}

}  // namespace morvane
