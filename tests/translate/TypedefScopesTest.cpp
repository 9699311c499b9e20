// The typedef scopes: hiding and closing in C's order, declarations again in one
// scope, the file scope that stays; and the productions the classifier names,
// against the grammar's rule texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cgrammar/CGrammar.h"
#include "cgrammar/CSymbols.h"
#include "translate/TypedefClassifier.h"
#include "translate/TypedefScopes.h"

namespace morvane {
namespace {

using Kind = TypedefScopes::Kind;

// Starts at the file scope only (depth 1). Two nested scopes with tags 1 and 2 are opened. Each
// one's T hides the one below. Closing a scope drops every name declared in it, so T's kind steps
// back Typedef, Ordinary, Typedef while U disappears with its scope.
TEST(TypedefScopes, InnerDeclarationsHideUntilTheirScopeCloses) {
  TypedefScopes scopes;
  // An undeclared name makes find yield an empty result that tests false; the later EXPECT_EQ
  // against a Kind shows it holds a Kind when found.
  EXPECT_FALSE(scopes.find("T"));
  scopes.declare("T", Kind::Typedef);
  EXPECT_TRUE(scopes.isTypedefName("T"));

  scopes.open(1);
  scopes.declare("T", Kind::Ordinary);  // a variable of the block
  EXPECT_EQ(scopes.find("T"), Kind::Ordinary);
  scopes.open(2);
  scopes.declare("T", Kind::Typedef);
  scopes.declare("U", Kind::Typedef);
  EXPECT_TRUE(scopes.isTypedefName("T"));
  // Depth counts the file scope as well, so two opens give 3; tag() is the innermost scope's tag
  // (2) and tagBelow(1) the tag of the scope just beneath it (1).
  EXPECT_EQ(scopes.depth(), 3u);
  EXPECT_EQ(scopes.tag(), 2);
  EXPECT_EQ(scopes.tagBelow(1), 1);
  scopes.close();
  EXPECT_EQ(scopes.find("T"), Kind::Ordinary);
  EXPECT_FALSE(scopes.find("U"));
  scopes.close();
  EXPECT_TRUE(scopes.isTypedefName("T"));
  EXPECT_EQ(scopes.depth(), 1u);
}

// Declaring a name again in the same scope overwrites its kind instead of shadowing. So when the
// scope closes there is no earlier T to bring back and find is empty.
TEST(TypedefScopes, ADeclarationAgainInTheSameScopeChangesItsKind) {
  TypedefScopes scopes;
  scopes.open(7);
  scopes.declare("T", Kind::Typedef);
  scopes.declare("T", Kind::Ordinary);
  EXPECT_EQ(scopes.find("T"), Kind::Ordinary);
  scopes.close();
  EXPECT_FALSE(scopes.find("T"));  // nothing was hidden
}

// close() at depth 1 changes nothing and take() hands back no names. The file scope's own
// declarations stay out of take() and keep answering lookups.
TEST(TypedefScopes, TheFileScopeStays) {
  TypedefScopes scopes;
  scopes.declare("T", Kind::Typedef);
  scopes.close();
  EXPECT_TRUE(scopes.take().empty());
  EXPECT_EQ(scopes.depth(), 1u);
  EXPECT_TRUE(scopes.isTypedefName("T"));
}

// take() returns the names declared in the opened scope in declaration order, each with the kind
// it was declared with there, and undoes them. Afterwards the file-scope Typedef a answers again
// and b is unknown.
TEST(TypedefScopes, TakeHandsBackTheNamesInOrder) {
  TypedefScopes scopes;
  scopes.declare("a", Kind::Typedef);
  scopes.open(-1);
  scopes.declare("b", Kind::Ordinary);
  scopes.declare("a", Kind::Ordinary);
  const TypedefScopes::Names names = scopes.take();
  EXPECT_EQ(names, (TypedefScopes::Names{{"b", Kind::Ordinary}, {"a", Kind::Ordinary}}));
  EXPECT_TRUE(scopes.isTypedefName("a"));
  EXPECT_FALSE(scopes.find("b"));
}

// For each rule the classifier lists, the stored text must equal the grammar's text for that
// production number. No number may be listed twice, eventOf must map the number back to the same
// event, and no listed event may be None.
TEST(TypedefClassifier, RulesAreTheGrammars) {
  std::set<std::int32_t> seen;
  for (const TypedefClassifier::Rule& rule : TypedefClassifier::rules()) {
    EXPECT_EQ(rule.text, cgrammar::productionRule(rule.production)) << rule.production;
    EXPECT_TRUE(seen.insert(rule.production).second) << "named twice: " << rule.production;
    EXPECT_EQ(TypedefClassifier::eventOf(static_cast<std::uint32_t>(rule.production)), rule.event);
    EXPECT_NE(rule.event, TypedefClassifier::Event::None);
  }
}

// Checked both ways over every production: DeclarationEnd, BlockEnd and FunctionEnd come exactly
// from the productions whose left side is declaration, compound_statement or function_definition.
TEST(TypedefClassifier, LeftSidesGiveTheOtherEvents) {
  using Event = TypedefClassifier::Event;
  for (std::int32_t n = 0; n < cgrammar::kProductionCount; ++n) {
    const std::int32_t lhs = cgrammar::kProductionLhs[n];
    const Event event = TypedefClassifier::eventOf(static_cast<std::uint32_t>(n));
    EXPECT_EQ(event == Event::DeclarationEnd, lhs == cgrammar::nt::kDeclaration) << n;
    EXPECT_EQ(event == Event::BlockEnd, lhs == cgrammar::nt::kCompoundStatement) << n;
    EXPECT_EQ(event == Event::FunctionEnd, lhs == cgrammar::nt::kFunctionDefinition) << n;
  }
  // kProductionCount is one past the last production number; eventOf must answer None for it.
  EXPECT_EQ(TypedefClassifier::eventOf(cgrammar::kProductionCount), Event::None);
  // Parameter declarations must each give one of the two parameter events, and every tag_name
  // production must give TagName.
  for (std::int32_t n = 0; n < cgrammar::kProductionCount; ++n) {
    const Event event = TypedefClassifier::eventOf(static_cast<std::uint32_t>(n));
    if (cgrammar::kProductionLhs[n] == cgrammar::nt::kParameterDeclaration) {
      EXPECT_TRUE(event == Event::NamedParameter || event == Event::UnnamedParameter) << n;
    }
    if (cgrammar::kProductionLhs[n] == cgrammar::nt::kTagName) {
      EXPECT_EQ(event, Event::TagName) << n;
    }
  }
}

// The right side's symbols of a rule text.
std::vector<std::string> rightSide(std::string_view rule) {
  // Takes everything after the first ": " and splits it on whitespace. "(empty)" stays in the
  // list, but none of the checks below look for it.
  std::vector<std::string> symbols;
  std::istringstream in{std::string(rule.substr(rule.find(": ") + 2))};
  for (std::string symbol; in >> symbol;) symbols.push_back(symbol);
  return symbols;
}

// Whole-symbol comparison: "tag_name" does not match a longer symbol that merely contains it.
bool contains(const std::vector<std::string>& symbols, std::string_view symbol) {
  return std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
}

// The names wait on stacks: what puts a name there and what takes it must pair up in
// every rule of the grammar.
TEST(TypedefClassifier, EveryWaitingNameIsTaken) {
  using Event = TypedefClassifier::Event;
  // The declarator nonterminals, inside which a name waits for the whole declarator.
  const std::set<std::string> inner = {"declarator",
                                       "typename_declarator",
                                       "param_typename_declarator",
                                       "plain_typename_declarator",
                                       "plain_postfix_typename_declarator",
                                       "paren_typename_declarator",
                                       "paren_postfix_typename_declarator",
                                       "simple_paren_typename_declarator",
                                       "var_declarator",
                                       "unary_var_declarator",
                                       "paren_var_declarator",
                                       "postfix_var_declarator",
                                       "kr_function_declarator",
                                       "postfix_kr_function_declarator"};
  for (std::int32_t n = 1; n < cgrammar::kProductionCount; ++n) {
    const std::string_view rule = cgrammar::productionRule(n);
    const std::string lhs(rule.substr(0, rule.find(':')));
    const std::vector<std::string> rhs = rightSide(rule);
    const Event event = TypedefClassifier::eventOf(static_cast<std::uint32_t>(n));
    // A declarator's own terminal name.
    const bool namesItself =
        inner.count(lhs) != 0 && (contains(rhs, "IDENTIFIER") || contains(rhs, "TYPEDEF_NAME"));
    // Both directions: a declarator production whose right side holds IDENTIFIER or TYPEDEF_NAME
    // must give DeclaratorName, and no other production may. For example, "declarator: IDENTIFIER"
    // must give DeclaratorName.
    EXPECT_EQ(namesItself, event == Event::DeclaratorName) << rule;
    // A whole declarator taken by what is no declarator.
    bool takesDeclarator = false;
    // Only a production outside the declarator set can take a declarator. A declarator nested in
    // another declarator keeps its name waiting for the outer one.
    if (inner.count(lhs) == 0)
      for (const std::string& symbol : rhs) takesDeclarator |= inner.count(symbol) != 0;
    // Any such production must give one of these four events, and these four events occur only
    // there, so every waiting name is taken exactly once.
    EXPECT_EQ(takesDeclarator, event == Event::InitDeclarator || event == Event::MemberDeclarator ||
                                   event == Event::NamedParameter || event == Event::FunctionEnd)
        << rule;
    // Tag names.
    EXPECT_EQ(contains(rhs, "tag_name"), event == Event::TagUse || event == Event::Enumerator) << rule;
  }
}

}  // namespace
}  // namespace morvane
