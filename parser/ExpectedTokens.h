// The terminals that a parse could go on with at a syntax error. The actions of the
// state on top alone are not the answer: a state that reduces by default reduces
// for every token, and only the states below then tell whether the token is
// shifted. So each terminal is run through the automaton from the state stack as it
// stood when the error was detected, until it is shifted (or accepted) or meets an
// error entry.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "parser/ParseStackElement.h"
#include "parser/ParseTable.h"

namespace morvane {

// The terminals (end of input as kEofToken) that the parse with `stateStack` (the
// bottom state first) would shift or accept next, in ascending order with
// kEofToken first; the error token is never one of them.
std::vector<std::int32_t> expectedTokens(const ParseTable& table, std::span<const std::int32_t> stateStack);

// The states of a parser's stack, the bottom one first.
std::vector<std::int32_t> stateStackOf(const ParseStack& stack);

}  // namespace morvane
