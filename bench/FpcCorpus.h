// Generates large C programs for timing the Free Pascal target against clang itself:
// valid C (clang -std=gnu11 accepts it without errors) that `morvane-cli --fpc`
// translates. Unlike generateCorpus's text, every name is declared and every
// expression is typed: functions with int, unsigned, long and double locals, loops,
// switches, arrays, structs, pointer arithmetic, calls of earlier functions, printf
// and string literals, and a main that calls some of them. The program also runs to
// its end: loops are bounded, indices masked into their arrays, divisors constant,
// and calls go only to earlier functions with a depth that runs out (int arithmetic
// may overflow: compare with gcc -fwrapv). The same seed gives the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace morvane::bench {

// A program of roughly `bytes` bytes (at least a few functions and main).
std::string generateFpcCorpus(std::size_t bytes, std::uint32_t seed = 1);

}  // namespace morvane::bench
