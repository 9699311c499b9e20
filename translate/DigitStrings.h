// The digit-string conversions behind pascalConstant (CConstants.cpp).
#pragma once

#include <cstdint>
#include <string_view>

namespace morvane {

// Digit strings: the suffix letters l, L, u, U stripped, then the leading 0 (octal)
// or the 0x or 0X (hex) dropped; the digits summed in 32-bit wrapping arithmetic.
std::int32_t OctalToInt(std::string_view digits);
std::int32_t HexToInt(std::string_view digits);
// The text without the trailing characters that belong to the set, any number, in
// any order.
std::string_view stripSuffix(std::string_view text, std::string_view suffixSet);

}  // namespace morvane
