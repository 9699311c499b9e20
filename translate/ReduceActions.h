// The reduce actions of CParser as rows, one per production, and what the rows
// share: the Rhs accessor over the children of a reduction, the common builders,
// the digit-string conversions and the dispatch by production number.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cgrammar/CSymbols.h"
#include "translate/CParser.h"
#include "translate/PascalText.h"

namespace morvane {

inline constexpr std::string_view kCrlf = "\r\n";
// The text of a plain void type; casts and function definitions look for it.
inline constexpr std::string_view kVoidMarker = "{VOID}";

// The children of one reduction, position 0 being the leftmost symbol of the right
// side. t(i) moves a nonterminal child's text out: the child is discarded right
// after the reduction, so every text is taken once and joined, never copied.
class Rhs {
 public:
  explicit Rhs(const TranslationContext& context) noexcept : context_(&context) {}
  virtual ~Rhs() = default;

  virtual Text t(std::int32_t i) = 0;                // SemanticText of child i, moved out
  virtual std::string_view tok(std::int32_t i) = 0;  // token text of terminal child i
  virtual std::int32_t tokLine(std::int32_t i) = 0;  // line of terminal child i

  const TranslationContext& context() const noexcept { return *context_; }
  // The arg of the row being run (an operator text, a literal piece).
  std::string_view arg() const noexcept { return arg_; }
  void setArg(std::string_view arg) noexcept { arg_ = arg; }

 private:
  const TranslationContext* context_;
  std::string_view arg_;
};

using ActionBuilder = Text (*)(Rhs&);

// The productions by the names the grammar gives them ([if_then] -> prod::kIfThen).
namespace prod = cgrammar::prod;

// One production's action: the production by name, its rule as the grammar writes it
// (a test holds the two together), the builder of its SemanticText and the builder's
// piece of text.
struct ActionRow {
  std::int32_t production;
  std::string_view rule;
  ActionBuilder build;
  std::string_view arg = {};
};

inline constexpr std::int32_t kLastProduction = cgrammar::kProductionCount - 1;

// The rows, by group of left sides; together they hold one row for each production
// but the start production 0.
std::span<const ActionRow> literalActions();      // constants, strings, primary expressions
std::span<const ActionRow> expressionActions();   // postfix_expression to expression_opt
std::span<const ActionRow> declarationActions();  // declarations, specifiers, tags, initializers
std::span<const ActionRow> declaratorActions();   // parameters and declarators
std::span<const ActionRow> statementActions();    // statements
std::span<const ActionRow> functionActions();     // translation unit and function definitions

// The row of a production; none for 0 and numbers past the last production.
const ActionRow* findActionRow(std::uint32_t production);
// Whether the production's action passes its one child's text on unchanged.
bool isPassProduction(std::uint32_t production);
// The SemanticText of a reduction by the production: its row's builder, or
// "{" + number + "}" for a production without an action.
Text runAction(std::uint32_t production, Rhs& rhs);

// The translation_unit productions, whose result is the text so far (OutputText).
inline bool isTranslationUnitProduction(std::uint32_t production) noexcept {
  return production < static_cast<std::uint32_t>(cgrammar::kProductionCount) &&
         cgrammar::kProductionLhs[production] == cgrammar::nt::kTranslationUnit;
}

// Shared builders, for the rows of one shape.
namespace build {
Text pass(Rhs& r);           // t0
Text literal(Rhs& r);        // arg
Text token(Rhs& r);          // tok0
Text append(Rhs& r);         // t0 + t1, amortised O(|t1|)
Text joinNext(Rhs& r);       // t0 + arg + t1
Text binary(Rhs& r);         // t0 + arg + t2
Text binaryParen(Rhs& r);    // "(" + t0 + arg + t2 + ")"
Text suffix(Rhs& r);         // t0 + arg
Text typeAfter(Rhs& r);      // t1 + arg + t0 (declarator, then its type)
Text newestFirst(Rhs& r);    // t2 + arg + t0 (lists that put the newest item first)
Text parenthesised(Rhs& r);  // "(" + t1 + ")"
Text parenSuffix(Rhs& r);    // "(" + t1 + ")" + t3
Text pointer(Rhs& r);        // t1 + "^"
}  // namespace build

}  // namespace morvane
