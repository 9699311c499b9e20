// The C definitions through the generator: what the build embeds is the generator's
// output byte for byte, the counts of the C parse table, and the C grammar with one
// production inserted early, whose named productions keep their rules with no
// renumbering by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "parser/ParseTable.h"
#include "tests/tablegen/CDefinitions.h"
#include "tools/tablegen/LexerGen.h"

namespace morvane {
namespace {

using tablegen::ParserTables;
using tablegen::lalr::Grammar;

std::string text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(CGrammarBuild, StatsAreExact) {
  EXPECT_EQ(tablegen::parserImageStats(test::cParserTables().image),
            "productions: 316\nstates: 520\nshifts: 2660\nreductions: 6176\naccepts: 1\nconflicts: 0\n"
            "gotos: 2265\nerror_entries: 0\nbytes: 99684\n");
  // Four lexer lists, each block sized as its counts say.
  std::istringstream stats(tablegen::lexerImageStats(tablegen::buildLexerImage(test::cTokensText())));
  std::string line;
  int lists = 0;
  while (std::getline(stats, line))
    EXPECT_EQ(line.rfind("list " + std::to_string(lists++) + ": states ", 0), 0u) << line;
  EXPECT_EQ(lists, 4);
}

TEST(CGrammarBuild, TheBuildEmbedsTheGeneratorsOutput) {
  const ParserTables& tables = test::cParserTables();
  const ParserTables again = tablegen::buildParserTables(test::cGrammarText(), test::cTokensText());
  EXPECT_EQ(again.image, tables.image);
  EXPECT_EQ(again.report, tables.report);
  EXPECT_EQ(again.namesCpp, tables.namesCpp);
  EXPECT_EQ(again.symbolsHeader, tables.symbolsHeader);
  EXPECT_TRUE(test::generatedFile("c.llr") == text(tables.image))
      << "the embedded c.llr is not the image of cgrammar/CGrammar.y";
  EXPECT_TRUE(test::generatedFile("c.dfa") == text(tablegen::buildLexerImage(test::cTokensText())))
      << "the embedded c.dfa is not the image of cgrammar/CTokens.lex";
  EXPECT_EQ(test::generatedFile("CGrammarNames.cpp"), tables.namesCpp);
  EXPECT_EQ(test::generatedFile("include/cgrammar/CSymbols.h"), tables.symbolsHeader);
}

// The productions of a symbols header's namespace prod: constant name -> number, and
// the rule each line spells.
struct HeaderProduction {
  std::int32_t number;
  std::string rule;
};

std::map<std::string, HeaderProduction> headerProductions(const std::string& header) {
  const std::size_t begin = header.find("namespace prod {\n");
  const std::size_t end = header.find("}  // namespace prod", begin);
  if (begin == std::string::npos || end == std::string::npos) return {};
  const std::string block = header.substr(begin, end - begin);
  static const std::regex line(R"(inline constexpr std::int32_t (k\w+) = (\d+);  // ([^\n]*)\n)");
  std::map<std::string, HeaderProduction> productions;
  for (auto it = std::sregex_iterator(block.begin(), block.end(), line); it != std::sregex_iterator(); ++it)
    productions[(*it)[1]] = {std::stoi((*it)[2]), (*it)[3]};
  return productions;
}

// One production more, early in the grammar: every production after it moves up by
// one, and everything that names productions by name (the symbols header, %expect)
// follows without an edit.
TEST(CGrammarBuild, ProductionInsertedEarlyKeepsEveryNameOnItsRule) {
  const std::string& original = test::cGrammarText();
  const std::string anchor = "[hex_constant]";
  const std::size_t at = original.find(anchor);
  ASSERT_NE(at, std::string::npos);
  const std::string grown =
      original.substr(0, at) + "[extra_constant] constant: STRING_TEXT\n" + original.substr(at);

  const Grammar before = test::grammarWithCTokens(original);
  const Grammar after = test::grammarWithCTokens(grown);
  ASSERT_EQ(after.productions.size(), before.productions.size() + 1);
  // The new production takes the number of the one it is written before.
  const auto hexConstant = std::find_if(before.productions.begin(), before.productions.end(),
                                        [](const auto& p) { return p.name == "hex_constant"; });
  ASSERT_NE(hexConstant, before.productions.end());
  const std::int32_t inserted = hexConstant->number;
  EXPECT_EQ(after.productions[inserted].name, "extra_constant");
  std::map<std::string, std::int32_t> numberAfter;
  for (const auto& p : after.productions) numberAfter[p.name] = p.number;
  for (const auto& p : before.productions) {
    ASSERT_EQ(numberAfter.count(p.name), 1u) << p.name;
    const std::int32_t moved = numberAfter[p.name];
    EXPECT_EQ(moved, p.number < inserted ? p.number : p.number + 1) << p.name;
    EXPECT_EQ(after.ruleText(moved), before.ruleText(p.number)) << p.name;
  }

  // The tables build (the declared dangling else still finds its two productions by
  // name), and the header, the image and the grammar agree on every production.
  const ParserTables tables = tablegen::buildParserTables(grown, test::cTokensText());
  const auto header = headerProductions(tables.symbolsHeader);
  ASSERT_EQ(header.size(), after.productions.size());
  for (const auto& [constant, production] : header)
    EXPECT_EQ(after.ruleText(production.number), production.rule) << constant;
  EXPECT_EQ(header.at("kExtraConstant").number, inserted);
  EXPECT_EQ(header.at("kHexConstant").number, inserted + 1);
  EXPECT_EQ(header.at("kIfThen").number, numberAfter["if_then"]);
  EXPECT_EQ(header.at("kIfThenElse").number, numberAfter["if_then_else"]);
  EXPECT_NE(tables.symbolsHeader.find("kProductionCount = " + std::to_string(after.productions.size()) + ";"),
            std::string::npos);

  const tablegen::ParserImage image = tablegen::readParserImage(tables.image);
  ASSERT_EQ(image.productions.size(), after.productions.size());
  for (const auto& p : after.productions) {
    EXPECT_EQ(image.productions[p.number].lhs, after.symbols[p.lhs].number) << p.name;
    EXPECT_EQ(image.productions[p.number].rhsLength, static_cast<std::int32_t>(p.rhs.size())) << p.name;
  }
  // The dangling else, at its productions' new numbers: the one state that reduces by
  // if_then does so on no 'else', which it shifts.
  const auto reduceIfThen = ActionReduce | static_cast<std::uint32_t>(numberAfter["if_then"]);
  const auto elseSymbol = std::find_if(after.symbols.begin(), after.symbols.end(),
                                       [](const auto& s) { return s.name == "'else'"; });
  ASSERT_NE(elseSymbol, after.symbols.end());
  const std::int32_t elseToken = elseSymbol->number;
  std::int32_t elseStates = 0;
  for (const auto& state : image.states) {
    bool reducesIfThen = false, shiftsElse = false;
    for (const auto& a : state.actions) {
      reducesIfThen |= a.word == reduceIfThen;
      shiftsElse |= a.symbol == elseToken && (a.word & ActionShift) != 0;
      EXPECT_FALSE(a.symbol == elseToken && a.word == reduceIfThen);
    }
    if (reducesIfThen) {
      ++elseStates;
      EXPECT_TRUE(shiftsElse);
    }
  }
  EXPECT_EQ(elseStates, 1);
}

}  // namespace
}  // namespace morvane
