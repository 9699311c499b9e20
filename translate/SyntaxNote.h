// What a user needs to mend a syntax error beside the engine's message: the
// offending token, its own place, and the tokens the C grammar would have taken
// there, worded for people ("identifier", "constant", "';'").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parser/ParseTable.h"

namespace morvane {

// A syntax error as the parser met it: the lookahead token and the state stack.
struct SyntaxErrorSite {
  std::string text;                  // the token as written
  std::int32_t token = 0;            // its terminal (kEofToken at the end)
  std::int32_t line = 0;             // its line, 1 for the first
  std::int32_t offset = 0;           // its offset in the line, 0 for the first character
  std::vector<std::int32_t> states;  // the parser's states, the bottom one first
};

struct SyntaxNote {
  std::string tokenKind;  // "identifier", "constant", "string", "end of input", or the token quoted
  std::string tokenText;  // the token as written; empty at the end of input
  std::string file;       // where the token stands: empty for the C text itself, else an included file
  std::int32_t line = 0;
  std::int32_t column = 0;            // 1 for a line's first character
  std::vector<std::string> expected;  // what the grammar takes there, each kind once
  friend bool operator==(const SyntaxNote&, const SyntaxNote&) = default;
};

// A C terminal worded for people: "identifier" (typedef names too), "constant",
// "string", "type name" (a user type), "end of input", or a punctuator or keyword
// quoted ("';'", "'int'").
std::string cTokenKind(std::int32_t token);

// The note for a syntax error of the C grammar's parse table. At the end of input
// the token has no place of its own: the note takes `endLine` and `endColumn`.
SyntaxNote syntaxNote(const ParseTable& table, const SyntaxErrorSite& site, std::int32_t endLine,
                      std::int32_t endColumn);

// "unexpected identifier 'c'; expected ';', ',' or '='" (no place: the caller puts it).
std::string noteText(const SyntaxNote& note);

}  // namespace morvane
