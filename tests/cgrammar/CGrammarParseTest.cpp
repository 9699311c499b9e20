// The C grammar at work: the real lexer and parser over the embedded tables, with
// a reduce action that records productions and brackets the operators, so the
// shape of a parse can be read from the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cgrammar/CSymbols.h"
#include "cgrammar/CTables.h"
#include "engine/EngineError.h"
#include "lexer/LexConsumer.h"
#include "lexer/LexTable.h"
#include "lexer/Lexer.h"
#include "parser/ParseTable.h"
#include "parser/Parser.h"

namespace morvane {
namespace {

namespace prod = cgrammar::prod;

// Productions whose text is put in brackets: casts, conditionals, assignments and
// the two-operand operators.
bool bracketed(std::uint32_t production) {
  // Built once on the first call and kept for every later one; the values are cast to int32 at the
  // lookup below because the set holds int32 while the production arrives as uint32.
  static const std::set<std::int32_t> productions = {
      prod::kCast,     prod::kConditional, prod::kAssignment,  prod::kMultiply,       prod::kDivide,
      prod::kModulo,   prod::kAdd,         prod::kSubtract,    prod::kShiftLeft,      prod::kShiftRight,
      prod::kLess,     prod::kGreater,     prod::kLessOrEqual, prod::kGreaterOrEqual, prod::kEqual,
      prod::kNotEqual, prod::kBitwiseAnd,  prod::kBitwiseXor,  prod::kBitwiseOr,      prod::kLogicalAnd,
      prod::kLogicalOr};
  return productions.count(static_cast<std::int32_t>(production)) != 0;
}

// Records every production in the order it is reduced and builds each element's text from its
// children, so that, for example, "a + b * c" reads back as "(a + (b * c))".
class RecordingParser : public Parser {
 public:
  RecordingParser(Lexer& lexer, ParseTable& table) : Parser(&lexer, &table) {}
  std::vector<std::int32_t> reduced;

 protected:
  // Each child gives its lexeme's own text or, for a nonterminal, the SemanticText that an earlier
  // reduce stored; pieces are joined by single spaces, and the result is wrapped in parentheses
  // only for the bracketed productions.
  RefPtr<ParseStackElement> reduce(std::uint32_t production, std::int32_t rhsLength) override {
    reduced.push_back(static_cast<std::int32_t>(production));
    std::string text;
    for (std::int32_t i = 0; i < rhsLength; ++i) {
      const ParseStackElement& child = elementFromProduction(i);
      const std::string piece =
          child.lexeme() ? std::string(child.lexeme()->view()) : child.SemanticText.str();
      // Children with no text, such as a reduced empty rule, are skipped so that no doubled spaces
      // appear.
      if (piece.empty()) continue;
      if (!text.empty()) text += " ";
      text += piece;
    }
    RefPtr<ParseStackElement> element = newElement();
    element->SemanticText = bracketed(production) ? "(" + text + ")" : text;
    return element;
  }
};

struct Outcome {
  bool parsed = false;     // parse() returned false: a clean accept
  std::int32_t code = -1;  // the EngineError code, -1 when none was raised
  std::string text;        // the result element's text
  std::vector<std::int32_t> reduced;
  std::int32_t lookaheadToken = 0;  // at the failure
};

// The tables are loaded once and shared by every call, while the lexer and parser are new each
// time. A failure is caught as an EngineError, so the outcome keeps its code and the lookahead
// token instead of throwing out of the test.
Outcome parseC(const std::string& source) {
  static const std::unique_ptr<LexTable> lexTable = cgrammar::loadLexTable();
  static const std::unique_ptr<ParseTable> parseTable = cgrammar::loadParseTable();
  LexStringConsumer consumer(source);
  Lexer lexer(&consumer, lexTable.get());
  RecordingParser parser(lexer, *parseTable);
  Outcome outcome;
  try {
    outcome.parsed = !parser.parse();
    if (parser.resultElement()) outcome.text = parser.resultElement()->SemanticText.str();
  } catch (const EngineError& e) {
    outcome.code = e.code();
    // When there is no lookahead, lookaheadToken keeps its default of 0.
    if (parser.lookahead()) outcome.lookaheadToken = parser.lookahead()->token();
  }
  // Copied after the try as well, so a failed parse still shows the reductions made before it
  // stopped.
  outcome.reduced = parser.reduced;
  return outcome;
}

// Statements parse only inside a compound statement, so they are wrapped in a function body.
Outcome parseStatements(const std::string& statements) { return parseC("void test() {" + statements + "}"); }

// Keeps the watched productions in their order of reduction, duplicates included.
std::vector<std::int32_t> only(const std::vector<std::int32_t>& reduced, std::set<std::int32_t> productions) {
  std::vector<std::int32_t> kept;
  std::copy_if(reduced.begin(), reduced.end(), std::back_inserter(kept),
               [&](std::int32_t p) { return productions.count(p) != 0; });
  return kept;
}

// These counts are fixed by the embedded table and change whenever the grammar does.
TEST(CGrammarParse, TableLoadsWithTheEngine) {
  const auto table = cgrammar::loadParseTable();
  EXPECT_EQ(table->stateCount(), 520);
  EXPECT_EQ(table->productionCount(), cgrammar::kProductionCount);
  EXPECT_EQ(table->lookaheadListCount(), 0);
  EXPECT_EQ(table->production(prod::kVolatile).lhs, cgrammar::nt::kTypeQualifier);
  EXPECT_EQ(table->stateRecord(0).actions.size(), 24u);
  EXPECT_EQ(table->stateRecord(0).gotos.size(), 29u);
}

// Reductions run bottom-up, so the inner statement completes first: kIfThenElse before kIfThen
// means the else joined the inner if.
TEST(CGrammarParse, ElseBelongsToTheNearestIf) {
  const Outcome o = parseStatements("if (a) if (b) x = 1; else x = 2;");
  ASSERT_TRUE(o.parsed) << o.code;
  EXPECT_EQ(only(o.reduced, {prod::kIfThen, prod::kIfThenElse}),
            (std::vector<std::int32_t>{prod::kIfThenElse, prod::kIfThen}));
}

// The shape is searched for, not compared whole, because the text around it comes from the
// enclosing function. In the cast case the inner "( int )" is the cast's own tokens and the outer
// pair is its bracketing.
TEST(CGrammarParse, AssociativityFollowsTheLayers) {
  const std::pair<const char*, const char*> cases[] = {
      {"a = b = c;", "(a = (b = c)) ;"},
      {"a - b - c;", "((a - b) - c) ;"},
      {"a ? b : c ? d : e;", "(a ? b : (c ? d : e)) ;"},
      {"a + b * c;", "(a + (b * c)) ;"},
      {"x = (int) y;", "(x = (( int ) y)) ;"},
  };
  for (const auto& [statement, shape] : cases) {
    const Outcome o = parseStatements(statement);
    ASSERT_TRUE(o.parsed) << statement << ": code " << o.code;
    EXPECT_NE(o.text.find(shape), std::string::npos) << statement << " gave " << o.text;
  }
}

// Only the watched productions are compared. In the string case each literal is reduced as
// kStringLiteral before it joins the list as the first or the next element.
TEST(CGrammarParse, ProgramShapes) {
  struct Case {
    const char* title;
    std::string source;
    std::set<std::int32_t> watched;
    std::vector<std::int32_t> expected;
  };
  const Case cases[] = {
      {"cast", "void test() { x = (int) y; }", {prod::kCast}, {prod::kCast}},
      {"old-style with a type keyword",
       "int f(a, b) int a; int b; { return a; }",
       {prod::kKrFunctionWithSpecifierAndDeclarations, prod::kKrFunctionWithTypeAndDeclarations},
       {prod::kKrFunctionWithTypeAndDeclarations}},
      {"old-style with a storage class",
       "static int f(a) int a; { return a; }",
       {prod::kKrFunctionWithSpecifierAndDeclarations, prod::kKrFunctionWithTypeAndDeclarations},
       {prod::kKrFunctionWithSpecifierAndDeclarations}},
      {"two functions",
       "void f() { } void g() { }",
       {prod::kFirstExternalDeclaration, prod::kNextExternalDeclaration},
       {prod::kFirstExternalDeclaration, prod::kNextExternalDeclaration}},
      {"user type", "UserDefined1 v;", {prod::kUserTypeName}, {prod::kUserTypeName}},
      {"string literals",
       "void test() { s = \"a\" \"b\"; }",
       {prod::kFirstStringLiteral, prod::kNextStringLiteral, prod::kStringLiteral},
       {prod::kStringLiteral, prod::kFirstStringLiteral, prod::kStringLiteral, prod::kNextStringLiteral}},
  };
  for (const Case& c : cases) {
    const Outcome o = parseC(c.source);
    ASSERT_TRUE(o.parsed) << c.title << ": code " << o.code;
    EXPECT_EQ(only(o.reduced, c.watched), c.expected) << c.title;
  }
}

// Every syntax error ends in kSyncErrNoToken because the table holds no error recovery. The
// lookahead is the token at which the parse stopped: EOF for empty text, and a second identifier
// where a type name was expected, since "x" and "my_t" lex as plain identifiers.
TEST(CGrammarParse, SyntaxErrorsEndInCode18) {
  struct Case {
    const char* title;
    std::string source;
    std::int32_t lookahead;  // the offending token
  };
  const Case cases[] = {
      {"empty text", "", kEofToken},
      {"parenthesised identifier is no cast", "void test() { z = (x) y; }", cgrammar::tok::kIdentifier},
      {"typedef name not substituted", "my_t v;", cgrammar::tok::kIdentifier},
      {"declaration after a statement", "void test() { x = 1; int y; }", cgrammar::tok::kKwInt},
      {"missing semicolon", "void test() { x = 1 }", cgrammar::tok::kRBrace},
      {"empty string literal", "void test() { s = \"\"; }", cgrammar::tok::kStringClose},
  };
  for (const Case& c : cases) {
    const Outcome o = parseC(c.source);
    EXPECT_FALSE(o.parsed) << c.title;
    EXPECT_EQ(o.code, code::kSyncErrNoToken) << c.title;
    EXPECT_EQ(o.lookaheadToken, c.lookahead) << c.title;
  }
}

}  // namespace
}  // namespace morvane
