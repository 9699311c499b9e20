// The Pascal value of one C constant token, the one place that writes it: the
// constant reduce actions use it, and so does whatever writes a constant's value
// outside a parse (the preprocessor step's macro constants), so the two agree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The text that the constant and string_literal productions write for a token of
// the C lexer: `token` is a constant terminal (cgrammar's tok::kHexConstant ...
// tok::kFloatExponentConstant, tok::kCharConstant ... tok::kCharHexConstant) with
// its text as read, or tok::kStringText with a string literal's body. 0x1FUL ->
// $1F, 017 -> 15, 10L -> 10, 1.5f -> 1.5, '\101' -> #65, '\x41' -> 'A', L'a' -> 'a',
// a"b -> 'a"b' (the body is cut at 255 characters). Nothing for any other token.
std::optional<std::string> pascalConstant(std::int32_t token, std::string_view text);

}  // namespace morvane
