// The embedded C parse table as the parser loads it: its header, the productions
// against the generated names, the rows that tell its behaviour, and the generated
// names and symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "cgrammar/CGrammar.h"
#include "cgrammar/CSymbols.h"
#include "cgrammar/CTables.h"
#include "parser/ParseTable.h"
#include "support/LittleEndian.h"

namespace morvane {
namespace {

namespace prod = cgrammar::prod;

const ParseTable& table() {
  static const std::unique_ptr<ParseTable> loaded = cgrammar::loadParseTable();
  return *loaded;
}

std::int32_t target(std::uint32_t word) { return static_cast<std::int32_t>(word & ActionTargetMask); }

std::int32_t shiftTarget(std::int32_t state, std::int32_t token) {
  const std::uint32_t word = table().actionWord(state, token);
  return (word & ActionShift) ? target(word) : -1;
}

std::set<std::int32_t> shiftedTokens(std::int32_t state) {
  std::set<std::int32_t> tokens;
  for (const ParseEntry& a : table().stateRecord(state).actions)
    if (a.word & ActionShift) tokens.insert(a.symbol);
  return tokens;
}

// The symbols of a rule's right side: "x: a b" has two, "x: (empty)" none.
std::int32_t rightSideLength(std::string_view rule) {
  std::istringstream symbols{std::string(rule.substr(rule.find(':') + 1))};
  std::int32_t count = 0;
  for (std::string symbol; symbols >> symbol;) count += symbol != "(empty)";
  return count;
}

TEST(CGrammarTable, HeaderAndProductions) {
  const auto bytes = table().image();
  const auto word = [&](std::size_t at) { return readLe32(bytes.data() + at); };
  EXPECT_EQ(word(0), kParseTableMagic);
  EXPECT_EQ(word(4), static_cast<std::uint32_t>(cgrammar::kProductionCount));  // no embedded lists
  EXPECT_EQ(word(8), 520u);
  EXPECT_EQ(word(12), 4628u);
  EXPECT_EQ(word(16), 2100u);
  EXPECT_EQ(table().production(prod::kStart).rhsLength, 2);
  EXPECT_EQ(table().production(prod::kStart).lhs, 0);
  EXPECT_EQ(table().production(prod::kVolatile).rhsLength, 1);
  EXPECT_EQ(table().production(prod::kVolatile).lhs, cgrammar::nt::kTypeQualifier);
  EXPECT_EQ(table().production(prod::kNoExpression).rhsLength, 0);  // expression_opt: (empty)
  // The table, the symbols header and the rule texts agree on every production.
  ASSERT_EQ(table().productionCount(), cgrammar::kProductionCount);
  ASSERT_EQ(cgrammar::productionCount(), cgrammar::kProductionCount);
  for (std::int32_t n = 0; n < cgrammar::kProductionCount; ++n) {
    const std::string_view rule = cgrammar::productionRule(n);
    EXPECT_EQ(table().production(n).lhs, cgrammar::kProductionLhs[n]) << rule;
    EXPECT_EQ(table().production(n).rhsLength, rightSideLength(rule)) << rule;
    EXPECT_EQ(cgrammar::symbolName(cgrammar::kProductionLhs[n]), rule.substr(0, rule.find(':'))) << rule;
  }
}

TEST(CGrammarTable, TellingStates) {
  EXPECT_EQ(table().stateRecord(0).actions.size(), 24u);
  EXPECT_EQ(table().stateRecord(0).gotos.size(), 29u);

  // After 'volatile': reduce by volatile on each of 29 tokens.
  const std::int32_t afterVolatile = shiftTarget(0, cgrammar::tok::kKwVolatile);
  ASSERT_GE(afterVolatile, 0);
  const auto& v = table().stateRecord(afterVolatile);
  EXPECT_EQ(v.actions.size(), 29u);
  for (const ParseEntry& a : v.actions)
    EXPECT_EQ(a.word, ActionReduce | static_cast<std::uint32_t>(prod::kVolatile)) << "on token " << a.symbol;

  // After translation_unit: accept on EOF (word 0x10000000), and shift whatever can
  // begin another external declaration, which is what state 0 shifts.
  const std::int32_t afterUnit = table().gotoTarget(0, cgrammar::nt::kTranslationUnit);
  ASSERT_GE(afterUnit, 0);
  EXPECT_EQ(table().actionWord(afterUnit, kEofToken), ActionAccept);
  EXPECT_EQ(shiftedTokens(afterUnit), shiftedTokens(0));
  EXPECT_EQ(table().stateRecord(afterUnit).actions.size(), table().stateRecord(0).actions.size() + 1);
}

TEST(CGrammarTable, NoRecoveryInformationAndElseShifts) {
  const auto reduceIfThen = ActionReduce | static_cast<std::uint32_t>(prod::kIfThen);
  std::int32_t elseStates = 0;
  for (std::int32_t state = 0; state < table().stateCount(); ++state) {
    const ParseStateRecord& s = table().stateRecord(state);
    EXPECT_EQ(s.flags, 0u);
    EXPECT_FALSE(s.hasErrorEntry);
    bool reducesIfThen = false;
    for (const ParseEntry& a : s.actions) {
      EXPECT_EQ(a.word & ActionSync, 0u);
      EXPECT_NE(a.symbol, kErrorToken);
      if (a.word == reduceIfThen) {
        reducesIfThen = true;
        EXPECT_NE(a.symbol, cgrammar::tok::kKwElse) << "the dangling else must shift";
      }
    }
    if (reducesIfThen) {
      ++elseStates;
      EXPECT_GE(shiftTarget(state, cgrammar::tok::kKwElse), 0);
    }
  }
  EXPECT_EQ(elseStates, 1);
}

// The typedef-name classifier takes the lookahead of a block_start reduction for the
// '{' of its compound statement.
TEST(CGrammarTable, BlockStartIsReducedOnlyBeforeABrace) {
  const auto reduceBlockStart = ActionReduce | static_cast<std::uint32_t>(prod::kBlockStart);
  std::int32_t reductions = 0;
  for (std::int32_t state = 0; state < table().stateCount(); ++state)
    for (const ParseEntry& a : table().stateRecord(state).actions)
      if (a.word == reduceBlockStart) {
        ++reductions;
        EXPECT_EQ(a.symbol, cgrammar::tok::kLBrace) << "state " << state;
      }
  EXPECT_GT(reductions, 0);
}

TEST(CGrammarTable, NamesSpellTheGrammar) {
  EXPECT_EQ(cgrammar::productionRule(prod::kStart), "goal: translation_unit EOF");
  EXPECT_EQ(cgrammar::productionRule(prod::kSubscript),
            "postfix_expression: postfix_expression '[' expression ']'");
  EXPECT_EQ(cgrammar::productionRule(prod::kNoExpression), "expression_opt: (empty)");
  EXPECT_EQ(cgrammar::productionRule(prod::kIfThenElse),
            "selection_statement: 'if' '(' expression ')' statement 'else' statement");
  EXPECT_EQ(cgrammar::productionRule(cgrammar::kProductionCount), "");
  EXPECT_EQ(cgrammar::productionRule(-1), "");
  const std::pair<std::int32_t, std::string_view> names[] = {
      {-2, "error"}, {-1, "EOF"},         {52, "TYPEDEF_NAME"},
      {66, "'['"},   {129, "'int'"},      {151, "STRING_CLOSE"},
      {0, "goal"},   {16385, "constant"}, {16482, "block_start"},
      {51, ""},      {16384, ""},         {16483, ""},
      {-3, ""}};
  for (const auto& [symbol, name] : names) EXPECT_EQ(cgrammar::symbolName(symbol), name) << symbol;
}

TEST(CGrammarSymbols, HeaderNamesTokensNonterminalsAndProductions) {
  EXPECT_EQ(cgrammar::tok::kEof, -1);
  EXPECT_EQ(cgrammar::tok::kTypedefName, 52);
  EXPECT_EQ(cgrammar::tok::kIdentifier, 53);
  EXPECT_EQ(cgrammar::tok::kLSquare, 66);
  EXPECT_EQ(cgrammar::tok::kLessLessEqual, 107);
  EXPECT_EQ(cgrammar::tok::kKwInt, 129);
  EXPECT_EQ(cgrammar::tok::kStringClose, 151);
  EXPECT_EQ(cgrammar::nt::kGoal, 0);
  EXPECT_EQ(cgrammar::nt::kTranslationUnit, 16465);
  EXPECT_EQ(cgrammar::kProductionLhs[prod::kStart], cgrammar::nt::kGoal);
  EXPECT_EQ(cgrammar::kProductionLhs[prod::kFirstExternalDeclaration], cgrammar::nt::kTranslationUnit);
  EXPECT_EQ(cgrammar::kProductionLhs[prod::kNextExternalDeclaration], cgrammar::nt::kTranslationUnit);

  // TYPEDEF_NAME is only declared by the token definition: what needs it, directly or
  // through a nonterminal that only it can start, is never reduced from plain text.
  std::set<std::int32_t> expected = {
      prod::kMemberTypedefName,           prod::kDeclarationSpecifierTypename,
      prod::kTypeSpecifierTypename,       prod::kTypenameSpecTypeThenStorage,
      prod::kTypenameSpecStorageThenType, prod::kTypenameSpecPlusStorageOrQualifier,
      prod::kTypenameTypeFirst,           prod::kTypenameTypeAfterQualifiers,
      prod::kTypenameTypePlusQualifier,   prod::kParameterSpecifierTypedefNamed,
      prod::kParameterTypeTypedefNamed,   prod::kTagTypedefName};
  // The typename declarators, written together in the grammar.
  for (std::int32_t n = prod::kDeclaratorTypename; n <= prod::kSimpleParenthesised; ++n) expected.insert(n);
  EXPECT_EQ(std::set<std::int32_t>(std::begin(cgrammar::kTypedefNameProductions),
                                   std::end(cgrammar::kTypedefNameProductions)),
            expected);
}

}  // namespace
}  // namespace morvane
