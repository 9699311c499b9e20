// The parser engine on tables built by the generator: shift, reduce and accept,
// elementFromProduction during a reduction, a reduce action that stops the parse,
// and a read past the end of input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineError.h"
#include "parser/ParseTable.h"
#include "parser/Parser.h"
#include "support/LittleEndian.h"
#include "tools/tablegen/LalrGen.h"

namespace morvane {
namespace {

// These match the numbers that imageOf declares for a, b and c.
constexpr std::int32_t kA = 1, kB = 2, kC = 3;

// Productions are numbered in the order they are written, starting with the start production at 0.
// Only the binary image is returned; the report and the generated sources are dropped.
std::vector<unsigned char> imageOf(std::string_view productions) {
  const std::string text =
      "%token EOF -1\n%token a 1\n%token b 2\n%token c 3\n%nonterminal goal 0\n%nonterminal S 16385\n%%\n" +
      std::string(productions);
  return tablegen::buildParserTables(text).image;
}

// Feeds a fixed token list instead of a lexer, and records every reduction.
class ScriptedParser : public Parser {
 public:
  // The Parser receives nullptr in place of its first argument; tokens come from scanLexeme below
  // instead.
  ScriptedParser(ParseTable& table, std::vector<std::int32_t> tokens)
      : Parser(nullptr, &table), tokens_(std::move(tokens)) {}

  std::vector<std::int32_t> reduced;
  std::vector<RefPtr<ParseStackElement>> made;  // the elements the reductions returned
  std::function<void(ScriptedParser&)> duringReduce;
  bool returnNone = false;

  using Parser::elementFromProduction;

 protected:
  // Returns nullptr once the list is used up. Each lexeme's text is "t" plus its index, so the
  // third token reads "t2", which the length-three test checks.
  RefPtr<Lexeme> scanLexeme() override {
    if (next_ >= tokens_.size()) return nullptr;
    const std::string text = "t" + std::to_string(next_);
    auto lexeme = makeRef<Lexeme>(text.c_str(), static_cast<std::int32_t>(text.size()), 1,
                                  static_cast<std::int32_t>(next_));
    lexeme->setToken(tokens_[next_++]);
    return lexeme;
  }

  // Records the production and checks that the engine passes the table's right-side length. It
  // then runs the hook while the right side is still on the stack, and returns either nullptr or a
  // new element tagged "P<production>".
  RefPtr<ParseStackElement> reduce(std::uint32_t production, std::int32_t rhsLength) override {
    reduced.push_back(static_cast<std::int32_t>(production));
    EXPECT_EQ(rhsLength, table().production(static_cast<std::int32_t>(production)).rhsLength);
    if (duringReduce) duringReduce(*this);
    if (returnNone) return nullptr;
    RefPtr<ParseStackElement> element = newElement();
    element->SemanticText = "P" + std::to_string(production);
    made.push_back(element);
    return element;
  }

 private:
  std::vector<std::int32_t> tokens_;
  std::size_t next_ = 0;
};

TEST(LalrEngine, ShiftReduceAccept) {
  const auto image = imageOf("[start] goal: S EOF\n[a] S: a\n");
  ParseTable table(image, "tiny");
  ScriptedParser parser(table, {kA});
  EXPECT_FALSE(parser.parse());
  // parse() returns false on success. Only production 1 is reported, because accepting on
  // production 0 never calls reduce.
  EXPECT_EQ(parser.reduced, std::vector<std::int32_t>{1});
  ASSERT_EQ(parser.made.size(), 1u);
  EXPECT_EQ(parser.resultElement(), parser.made[0].get());
  EXPECT_EQ(parser.resultElement()->SemanticText, "P1");
  EXPECT_FALSE(parser.errorFlag());
}

TEST(LalrEngine, ElementFromProductionDuringALengthThreeReduction) {
  const auto image = imageOf("[start] goal: S EOF\n[abc] S: a b c\n");
  ParseTable table(image, "three");
  ScriptedParser parser(table, {kA, kB, kC});
  bool checked = false;
  parser.duringReduce = [&](ScriptedParser& p) {
    for (std::int32_t i = 0; i < 3; ++i) {
      ASSERT_NE(p.elementFromProduction(i).lexeme(), nullptr);
      EXPECT_EQ(p.elementFromProduction(i).lexeme()->token(), kA + i);
      EXPECT_EQ(p.elementFromProduction(i).lexeme()->view(), "t" + std::to_string(i));
    }
    // Index -1 reaches the element below the right side, which has no lexeme. Index 3 is past the
    // top and throws.
    EXPECT_EQ(p.elementFromProduction(-1).lexeme(), nullptr);  // the initial element below
    try {
      p.elementFromProduction(3);
      ADD_FAILURE() << "position 3 is outside the stack";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.code(), code::kInvalidElementIndex);
      EXPECT_STREQ(e.what(), "Parser0108e: Invalid index on ElementFromxxx");
    }
    checked = true;
  };
  EXPECT_FALSE(parser.parse());
  EXPECT_TRUE(checked);
}

TEST(LalrEngine, ReduceReturningNoneStopsTheParse) {
  const auto image = imageOf("[start] goal: S EOF\n[ab] S: a b\n");
  ParseTable table(image, "stop");
  ScriptedParser parser(table, {kA, kB});
  parser.returnNone = true;
  // A nullptr from reduce makes parse() return true. The right side a b is not popped, so the
  // stack keeps three elements.
  EXPECT_TRUE(parser.parse());
  EXPECT_EQ(parser.reduced, std::vector<std::int32_t>{1});
  EXPECT_EQ(parser.stack().count(), 3);  // the initial element and the right side stay
  EXPECT_EQ(parser.resultElement(), nullptr);
}

TEST(LalrEngine, ShiftOnEofThenAnotherReadIsCode16) {
  // The generator accepts on EOF; patch that accept into a shift to the state the
  // EOF shift would have reached (state 3, with no actions).
  auto image = imageOf("[start] goal: S EOF\n[a] S: a\n");
  tablegen::ParserImage decoded = tablegen::readParserImage(image);
  std::int32_t acceptingState = -1;
  for (std::size_t s = 0; s < decoded.states.size(); ++s)
    for (const auto& a : decoded.states[s].actions)
      if (a.word == ActionAccept) acceptingState = static_cast<std::int32_t>(s);
  ASSERT_GE(acceptingState, 0);
  // The state offsets start at byte 20, after the five header words. The action word is the
  // record's fourth word, as in the layout ImageLayoutWordByWord checks.
  const std::size_t record = readLe32(image.data() + 20 + 4 * static_cast<std::size_t>(acceptingState));
  ASSERT_EQ(readLe32(image.data() + record + 12), ActionAccept);
  // After this shift on EOF the parser sits in a state with no actions and asks for one more token
  // past the end of input.
  writeLe32(image.data() + record + 12, ActionShift | 3);
  ASSERT_TRUE(tablegen::readParserImage(image).states[3].actions.empty());

  ParseTable table(image, "eof");
  ScriptedParser parser(table, {kA});
  try {
    parser.parse();
    FAIL() << "no exception";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.code(), code::kReadPastEof);
    EXPECT_STREQ(e.what(), "Parser0103e: Attempted read past eof");
  }
  EXPECT_TRUE(parser.eofSeen());
}

}  // namespace
}  // namespace morvane
