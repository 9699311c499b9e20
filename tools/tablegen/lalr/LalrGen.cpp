// buildParserTables: grammar text -> LR(0) automaton -> LALR(1) lookaheads ->
// parse table with the declared conflicts resolved -> image, report, names.
#include "tools/tablegen/LalrGen.h"

#include "tools/tablegen/lalr/Grammar.h"
#include "tools/tablegen/lalr/LalrTable.h"
#include "tools/tablegen/lalr/Lookaheads.h"
#include "tools/tablegen/lalr/Lr0Automaton.h"
#include "tools/tablegen/lalr/Outputs.h"
#include "tools/tablegen/lalr/ParserImage.h"
#include "tools/tablegen/lexer/LexDefinition.h"

namespace morvane::tablegen {

ParserTables buildParserTables(std::string_view text, std::string_view tokenDefinition) {
  std::vector<DefinedToken> tokens;
  if (!tokenDefinition.empty()) tokens = parseLexDefinition(tokenDefinition).tokens;
  const lalr::Grammar grammar = lalr::readGrammar(text, tokenDefinition.empty() ? nullptr : &tokens);
  const lalr::Lr0Automaton automaton = lalr::buildLr0Automaton(grammar);
  const auto lookaheads = lalr::computeLookaheads(grammar, automaton);
  const lalr::LalrTable table = lalr::buildLalrTable(grammar, automaton, lookaheads);
  ParserTables tables;
  tables.image = lalr::writeParserImage(grammar, table);
  tables.report = lalr::automatonReport(grammar, automaton, table);
  tables.namesCpp = lalr::namesSource(grammar);
  tables.symbolsHeader = lalr::symbolsHeader(grammar);
  // What the parser cannot load is never written.
  readParserImage(tables.image);
  return tables;
}

}  // namespace morvane::tablegen
