// Generates large C texts that the C grammar accepts (no preprocessor, declarations
// at the start of blocks, only built-in type names), for benchmarks and scaling
// measurements. The same seed gives the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvane::bench {

// A translation unit of roughly `bytes` bytes: global declarations, structs and
// functions with loops, switches, calls and expressions, separated by LF.
std::string generateCorpus(std::size_t bytes, std::uint32_t seed = 1);

// One function whose body holds `statements` simple statements: one long list
// (the statement_list reduction runs `statements` times on the same text).
std::string generateLongFunction(std::size_t statements);

// Declarations only, of every kind the grammar has outside functions.
std::string generateDeclarations(std::size_t bytes, std::uint32_t seed = 1);

// Functions that use 256 user types ut0 .. ut255, and the user type file that
// names them (C name, Pascal name, CR LF each).
inline constexpr std::uint32_t kUserTypes = 256;
std::string generateUserTypeCorpus(std::size_t bytes, std::uint32_t seed = 1);
std::string userTypeFile();
// The text as the translator's substitution leaves it: ut<k> becomes UserDefined<k+1>
// (the form a reader without user types, such as the reference, can take).
std::string withUserTypesSubstituted(std::string_view text);

}  // namespace morvane::bench
