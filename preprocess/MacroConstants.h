// The macros kept as names when the C preprocessor runs: an object-like macro
// whose value is one constant (10, 0x1F, 1.5, 'c', "text", a negative number, any
// of them in parentheses) becomes a Pascal constant at the head of the output.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

struct MacroConstant {
  std::string name;
  std::string value;  // the Pascal text of the value
  // A string constant's C literal: the name is expanded after all where it stands next
  // to another string literal, which it would be joined with. Empty for the others.
  std::string literal = {};
  friend bool operator==(const MacroConstant&, const MacroConstant&) = default;
};

// The Pascal text of a macro body that is one constant, written as the translator
// writes that constant (10 -> 10, 0x1F -> $1F, 017 -> 15, "x" -> 'x', '\101' -> #65,
// -5 -> -5); nothing when the body is anything else.
std::optional<std::string> pascalConstantValue(std::string_view body);

// The lexer's integer constants take one L at most; the preprocessor step drops
// one L of a long long suffix (LL, ULL, LLU, in either case), which leaves the
// Pascal value as it is. Where in a pp-number ("10ULL") that L stands, or npos when
// the pp-number is no long long integer constant.
std::size_t droppedLongLongL(std::string_view number);

// "const" and one "NAME = VALUE;" line per constant, in order; no line for none.
std::vector<std::string> constBlockLines(const std::vector<MacroConstant>& constants);

}  // namespace morvane
