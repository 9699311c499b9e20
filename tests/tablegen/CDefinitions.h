// The C token definition and grammar as the generator's tests read them: as files
// (MORVANE_C_TOKENS, MORVANE_C_GRAMMAR), never through the cgrammar library; and what
// the build generated from them (MORVANE_GENERATED_DIR).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/FileIO.h"
#include "tools/tablegen/LalrGen.h"
#include "tools/tablegen/lalr/Grammar.h"
#include "tools/tablegen/lexer/LexDefinition.h"

namespace morvane::test {

inline const std::string& cTokensText() {
  static const std::string text = readFileBytes(MORVANE_C_TOKENS);
  return text;
}

inline const std::string& cGrammarText() {
  static const std::string text = readFileBytes(MORVANE_C_GRAMMAR);
  return text;
}

inline const std::vector<tablegen::DefinedToken>& cTokens() {
  static const auto tokens = tablegen::parseLexDefinition(cTokensText()).tokens;
  return tokens;
}

// A grammar text read as the build reads the C grammar: with the C token numbers.
inline tablegen::lalr::Grammar grammarWithCTokens(std::string_view text) {
  return tablegen::lalr::readGrammar(text, &cTokens());
}

// The parse tables the generator builds from the C definitions.
inline const tablegen::ParserTables& cParserTables() {
  static const tablegen::ParserTables tables = tablegen::buildParserTables(cGrammarText(), cTokensText());
  return tables;
}

// A file the build generated from the C definitions.
inline std::string generatedFile(const std::string& name) {
  return readFileBytes(std::filesystem::path(MORVANE_GENERATED_DIR) / name);
}

}  // namespace morvane::test
