// CParser::reduce: the progress step, then the action row of the production
// over the children that elementFromProduction gives.
#include "translate/CParser.h"

#include "parser/ExpectedTokens.h"
#include "translate/ReduceActions.h"

namespace morvane {

namespace {

// The children of the reduction under way, read from the parser's stack.
class ParserRhs final : public Rhs {
 public:
  ParserRhs(Parser& parser, const TranslationContext& context) noexcept : Rhs(context), parser_(parser) {}

  Text t(std::int32_t i) override { return std::move(parser_.elementFromProduction(i).SemanticText); }
  std::string_view tok(std::int32_t i) override {
    const Lexeme* lexeme = parser_.elementFromProduction(i).lexeme();
    return lexeme != nullptr ? lexeme->view() : std::string_view();
  }
  std::int32_t tokLine(std::int32_t i) override {
    const Lexeme* lexeme = parser_.elementFromProduction(i).lexeme();
    return lexeme != nullptr ? lexeme->line() : 0;
  }

 private:
  Parser& parser_;
};

}  // namespace

CParser::CParser(Lexer* lexer, ParseTable* table, const TranslationContext& context)
    : Parser(lexer, table), context_(context), plans_(kLastProduction + 1) {
  for (std::uint32_t n = 0; n < plans_.size(); ++n)
    plans_[n] = static_cast<std::uint8_t>((isPassProduction(n) ? kPasses : 0) |
                                          (isTranslationUnitProduction(n) ? kTranslationUnit : 0));
  if (context_.typedefNames) typedefs_ = std::make_unique<TypedefClassifier>();
}

// Both are tail calls (the classified read is kept out of line): without typedef names
// a lexeme costs one test more.
RefPtr<Lexeme> CParser::scanLexeme() { return typedefs_ ? scanClassified() : Parser::scanLexeme(); }

[[gnu::noinline]] RefPtr<Lexeme> CParser::scanClassified() {
  RefPtr<Lexeme> lexeme = Parser::scanLexeme();
  typedefs_->scanned(lexeme.get());
  return lexeme;
}

bool CParser::syntaxError(std::int32_t state, Lexeme& lookahead) {
  // The states as they stand now: the recovery pops them.
  std::vector<std::int32_t> states = stateStackOf(stack());
  if (states.empty() || states.back() != state) states.push_back(state);
  syntaxError_ = SyntaxErrorSite{std::string(lookahead.view()), lookahead.token(), lookahead.line(),
                                 lookahead.offset(), std::move(states)};
  const bool stop = Parser::syntaxError(state, lookahead);
  syntaxError_.reset();
  return stop;
}

RefPtr<ParseStackElement> CParser::reduce(std::uint32_t production, std::int32_t rhsLength) {
  if (typedefs_) typedefs_->reducing(*this, production);
  if (context_.progress != nullptr) {
    // The percentage changes only with the line: worked out again only then.
    const std::int32_t line = lexer() != nullptr ? lexer()->consumer().line() : 0;
    if (line != progressLine_ || progressLine_ == kNoLine) {
      progressLine_ = line;
      progressValue_ = progressPercent(line, context_.editorLineCount);
    }
    context_.progress->setPercent(progressValue_);
    context_.progress->pump();
  }

  // The new element reuses the element of a nonterminal child when there is one: the
  // child's text has gone into the action, and once the right side is popped nothing
  // else holds it. A production that passes its one child's text on keeps the child
  // as it is. Only the element of a shifted token (it holds its lexeme) is never
  // reused.
  if (!rightSideOnStack()) return buildElement(production, nullptr);
  const std::uint8_t plan = production < plans_.size() ? plans_[production] : 0;
  if (rhsLength == 1) {
    ParseStackElement& child = rightSideElement(0);
    if (child.lexeme() == nullptr && (context_.checkOnly || (plan & kPasses))) {
      RefPtr<ParseStackElement> element(&child);
      if ((plan & kTranslationUnit) && !context_.checkOnly) latestUnit_ = element;
      return element;
    }
  }
  ParseStackElement* reusable = nullptr;
  for (std::int32_t i = 0; i < rhsLength && reusable == nullptr; ++i) {
    ParseStackElement& child = rightSideElement(i);
    if (child.lexeme() == nullptr) reusable = &child;
  }
  if (context_.checkOnly) return reusable != nullptr ? RefPtr<ParseStackElement>(reusable) : newElement();
  RefPtr<ParseStackElement> element = buildElement(production, reusable);
  // The driver copies the text of the latest unit once, when the parse ends.
  if (plan & kTranslationUnit) latestUnit_ = element;
  return element;
}

RefPtr<ParseStackElement> CParser::buildElement(std::uint32_t production, ParseStackElement* reusable) {
  ParserRhs rhs(*this, context_);
  Text text = runAction(production, rhs);
  RefPtr<ParseStackElement> element =
      reusable != nullptr ? RefPtr<ParseStackElement>(reusable) : newElement();
  element->SemanticText = std::move(text);
  return element;
}

}  // namespace morvane
