// A walk over the action rows: one row for every production but the start production
// in the group that owns its left side, rule texts as the grammar writes them, and
// every row reading only the children its rule has, each once, as the right kind of
// symbol.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cgrammar/CGrammar.h"
#include "tests/translate/TestRhs.h"

namespace morvane {
namespace {

namespace nt = cgrammar::nt;

// Checks the action rows of the six groups against the grammar: every production from 1 to
// kLastProduction has exactly one row, which findActionRow returns. That row sits in the group
// whose leftSides set holds its left-hand nonterminal, has a build function and carries the
// grammar's own rule text. Numbers outside that range have no row and reduce to their number in
// braces. The last test reduces every production with numbered marker children, pairs each
// right-hand symbol with its position, and checks that each nonterminal child appears in the
// output and that no action reports misuse.
struct Group {
  const char* name;
  std::span<const ActionRow> rows;
  std::set<std::int32_t> leftSides;
};

// Each entry pairs a group name, its rows and the left-hand nonterminals whose productions that
// group must hold; a row whose left side is missing from its set fails the first test.
std::vector<Group> groups() {
  return {
      {"literals",
       literalActions(),
       {nt::kConstant, nt::kStringLiteralList, nt::kStringLiteral, nt::kPrimaryExpression}},
      {"expressions",
       expressionActions(),
       {nt::kPostfixExpression,
        nt::kMemberName,
        nt::kArgumentExpressionList,
        nt::kUnaryExpression,
        nt::kUnaryOperator,
        nt::kCastExpression,
        nt::kMultiplicativeExpression,
        nt::kAdditiveExpression,
        nt::kShiftExpression,
        nt::kRelationalExpression,
        nt::kEqualityExpression,
        nt::kAndExpression,
        nt::kExclusiveOrExpression,
        nt::kInclusiveOrExpression,
        nt::kLogicalAndExpression,
        nt::kLogicalOrExpression,
        nt::kConditionalExpression,
        nt::kAssignmentExpression,
        nt::kAssignmentOperator,
        nt::kExpression,
        nt::kConstantExpression,
        nt::kExpressionOpt}},
      {"declarations",
       declarationActions(),
       {nt::kDeclaration,
        nt::kUntypedDeclaratorList,
        nt::kTypedDeclaratorList,
        nt::kDeclarationSpecifier,
        nt::kTypeSpecifier,
        nt::kStorageQualifierList,
        nt::kQualifierList,
        nt::kStorageOrQualifier,
        nt::kTypeQualifier,
        nt::kBuiltinDeclarationSpecifier,
        nt::kBuiltinTypeSpecifier,
        nt::kTaggedDeclarationSpecifier,
        nt::kTaggedTypeSpecifier,
        nt::kTypenameDeclarationSpecifier,
        nt::kTypenameTypeSpecifier,
        nt::kStorageClass,
        nt::kBuiltinTypeName,
        nt::kTaggedTypeName,
        nt::kStructOrUnionSpecifier,
        nt::kStructOrUnion,
        nt::kMemberDeclarationList,
        nt::kMemberDeclaration,
        nt::kMemberUntypedDeclaratorList,
        nt::kMemberTypedDeclaratorList,
        nt::kMemberDeclarator,
        nt::kMemberVarDeclarator,
        nt::kBitWidthOpt,
        nt::kBitWidth,
        nt::kEnumSpecifier,
        nt::kEnumeratorList,
        nt::kEnumValueOpt,
        nt::kIdentifierList,
        nt::kTagName,
        nt::kTypeName,
        nt::kInitializerOpt,
        nt::kInitializer,
        nt::kInitializerList}},
      {"declarators",
       declaratorActions(),
       {nt::kParameterTypeList,
        nt::kParameterList,
        nt::kParameterDeclaration,
        nt::kDeclarator,
        nt::kTypenameDeclarator,
        nt::kParamTypenameDeclarator,
        nt::kPlainTypenameDeclarator,
        nt::kPlainPostfixTypenameDeclarator,
        nt::kParenTypenameDeclarator,
        nt::kParenPostfixTypenameDeclarator,
        nt::kSimpleParenTypenameDeclarator,
        nt::kVarDeclarator,
        nt::kUnaryVarDeclarator,
        nt::kPostfixVarDeclarator,
        nt::kParenVarDeclarator,
        nt::kKrFunctionDeclarator,
        nt::kPostfixKrFunctionDeclarator,
        nt::kAbstractDeclarator,
        nt::kDeclaratorSuffix,
        nt::kArraySuffix,
        nt::kUnaryAbstractDeclarator,
        nt::kPostfixAbstractDeclarator}},
      {"statements",
       statementActions(),
       {nt::kStatement, nt::kLabeledStatement, nt::kCompoundStatement, nt::kDeclarationList,
        nt::kStatementList, nt::kExpressionStatement, nt::kSelectionStatement, nt::kIterationStatement,
        nt::kJumpStatement, nt::kBlockStart}},
      {"functions",
       functionActions(),
       {nt::kTranslationUnit, nt::kExternalDeclaration, nt::kFunctionDefinition}},
  };
}

TEST(ActionRows, OneRowPerProductionInItsGroup) {
  // Indexed by production number, so index 0 stays unused and kLastProduction needs the extra
  // slot.
  std::vector<int> rowsPerProduction(kLastProduction + 1, 0);
  for (const Group& group : groups()) {
    for (const ActionRow& row : group.rows) {
      // Asserting before the increment keeps an out-of-range number from indexing past the vector.
      ASSERT_TRUE(row.production >= 1 && row.production <= kLastProduction) << row.production;
      ++rowsPerProduction[static_cast<std::size_t>(row.production)];
      EXPECT_EQ(group.leftSides.count(cgrammar::kProductionLhs[row.production]), 1u)
          << row.rule << " in " << group.name;
      EXPECT_NE(row.build, nullptr) << row.production;
    }
  }
  for (int n = 1; n <= kLastProduction; ++n) {
    // A count of 0 means no group has the production; 2 means two groups have it, or one group
    // twice.
    EXPECT_EQ(rowsPerProduction[static_cast<std::size_t>(n)], 1) << "production " << n;
    // findActionRow must return the row whose production matches, not merely some row.
    ASSERT_NE(findActionRow(static_cast<std::uint32_t>(n)), nullptr) << n;
    EXPECT_EQ(findActionRow(static_cast<std::uint32_t>(n))->production, n);
  }
}

TEST(ActionRows, RuleTextsAreTheGrammars) {
  // The grammar counts production 0, the start production, which has no row; hence the + 1.
  ASSERT_EQ(cgrammar::productionCount(), kLastProduction + 1);
  for (int n = 1; n <= kLastProduction; ++n) {
    EXPECT_EQ(findActionRow(static_cast<std::uint32_t>(n))->rule, cgrammar::productionRule(n)) << n;
  }
}

TEST(ActionRows, ProductionsWithoutActionGiveTheirNumberInBraces) {
  const TranslationContext context;
  const auto count = static_cast<std::uint32_t>(cgrammar::kProductionCount);
  // Zero, the first number past the grammar, one well past it and one beyond the signed 32-bit
  // range all miss; the braces carry the unsigned value as given.
  for (std::uint32_t n : {0u, count, count + 100, 4000000000u}) {
    EXPECT_EQ(findActionRow(n), nullptr);
    EXPECT_EQ(testing::reduceWith(n, {}, context), "{" + std::to_string(n) + "}");
  }
}

// Each child is a distinct marker (ending like a statement, which if_then_else
// shortens by its ";" CRLF); a row must read only its rule's positions, take
// each text once, and write every nonterminal child, except where the action drops
// one on purpose and a block_start (a marker production, whose text is empty).
TEST(ActionRows, EveryRowReadsItsOwnChildren) {
  // Productions whose action leaves one child out; they must still report no misuse, because the
  // misuse check runs before the skip.
  const std::set<int> dropsAChild = {
      // the abstract declarator of a parameter is not written
      prod::kParameterSpecifierAbstract,
      // an old-style heading keeps the name up to "(" only
      prod::kKrFunctionUntypedAndDeclarations,
      prod::kKrFunctionWithSpecifierAndDeclarations,
      prod::kKrFunctionWithTypeAndDeclarations,
      prod::kKrFunctionWithStorageAndDeclarations,
      prod::kKrFunctionWithQualifiersAndDeclarations,
      // the earlier dimension survives only through its brackets
      prod::kNextArrayDimension,
  };
  UserTypeTable userTypes;
  // One user type entry, so the user_type_name production below finds entry 1.
  FillUserTypeTable(userTypes, {{"T", "TPascal"}});
  TranslationContext context;
  context.userTypes = &userTypes;
  for (int n = 1; n <= kLastProduction; ++n) {
    const ActionRow* row = findActionRow(static_cast<std::uint32_t>(n));
    // One flag per right-hand symbol, true for nonterminals; every position, terminal or not, gets
    // a distinct marker "<i>;\r\n".
    const std::vector<bool> nonterminals = testing::nonterminalPositions(row->rule);
    std::vector<std::string> children;
    for (std::size_t i = 0; i < nonterminals.size(); ++i)
      children.push_back("<" + std::to_string(i) + ">;\r\n");
    // This action looks its child up by number, so the marker is swapped for a name that selects
    // the entry filled above.
    if (n == prod::kUserTypeName) children[0] = "UserDefined1";
    std::string misuse;
    const std::string text = testing::reduceWith(static_cast<std::uint32_t>(n), children, context, &misuse);
    EXPECT_EQ(misuse, "") << "production " << n;
    if (dropsAChild.count(n) != 0) continue;
    // The right-hand symbols follow ": " in the rule text, separated by white space, so the i-th
    // word read matches position i.
    std::istringstream symbols{std::string(row->rule.substr(row->rule.find(": ") + 2))};
    for (std::size_t i = 0; i < nonterminals.size(); ++i) {
      std::string symbol;
      symbols >> symbol;
      if (nonterminals[i] && symbol != "block_start") {
        EXPECT_NE(text.find("<" + std::to_string(i) + ">"), std::string::npos)
            << "production " << n << " child " << i;
      }
    }
  }
}

}  // namespace
}  // namespace morvane
