// The C tables as the engines use them: the lexer table made from the embedded item
// "dfa" and the parse table from "llr". The names only fill the %s of the engines'
// error messages.
#pragma once

#include <memory>

#include "lexer/LexTable.h"
#include "parser/ParseTable.h"

namespace morvane::cgrammar {

// The names the build embeds the images under.
inline constexpr const char* kLexImageItem = "dfa";
inline constexpr const char* kParseImageItem = "llr";

inline constexpr const char* kLexTableName = "c.dfa";
inline constexpr const char* kParseTableName = "c.llr";

// EngineError when an image is malformed (code 0 for an empty one, as for a table
// that cannot be opened); ResourceNotFound when the build embedded no such item.
std::unique_ptr<LexTable> loadLexTable(const char* name = kLexTableName);
std::unique_ptr<ParseTable> loadParseTable(const char* name = kParseTableName);

}  // namespace morvane::cgrammar
