// pascalConstant and the digit-string conversions behind it.
#include "translate/CConstants.h"

#include <cstddef>

#include "cgrammar/CSymbols.h"
#include "translate/DigitStrings.h"

namespace morvane {

namespace {

using namespace cgrammar;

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

}  // namespace

std::optional<std::string> pascalConstant(std::int32_t token, std::string_view text) {
  switch (token) {
    case tok::kHexConstant:  // digits keep their case
      return "$" + std::string(dropFront(stripSuffix(text, kIntegerSuffixes), 2));
    case tok::kOctalConstant:
      return std::to_string(OctalToInt(text));
    case tok::kDecimalConstant:
      return std::string(stripSuffix(text, kIntegerSuffixes));
    case tok::kFloatDotConstant:
    case tok::kFloatFractionConstant:
    case tok::kFloatExponentConstant:
      return std::string(stripSuffix(text, kFloatSuffixes));
    case tok::kCharConstant:
      return std::string(withoutLeadingL(text));
    case tok::kCharOctalConstant:  // the full value, up to 511, not reduced to a byte
      return "#" + std::to_string(OctalToInt(escapeDigits(text)));
    case tok::kCharHexConstant: {  // only the low byte of the value is kept
      const auto value = static_cast<std::uint32_t>(HexToInt(escapeDigits(text)));
      return "'" + std::string(1, static_cast<char>(value & 0xFFu)) + "'";
    }
    case tok::kStringText:  // no escape conversion: the body byte for byte
      return "'" + std::string(text.substr(0, kMaxStringBody)) + "'";
    default:
      return std::nullopt;
  }
}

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
