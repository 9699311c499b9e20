// CParser::reduce: the progress step, then the action row of the production
// over the children that elementFromProduction gives.
#include "translate/CParser.h"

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
    : Parser(lexer, table), context_(context), passes_(kLastProduction + 1) {
  for (std::uint32_t n = 0; n < passes_.size(); ++n) passes_[n] = isPassProduction(n);
  if (context_.typedefNames) typedefs_ = std::make_unique<TypedefClassifier>();
}

// Both are tail calls (the classified read is kept out of line): without typedef names
// a lexeme costs one test more.
RefPtr<Lexeme> CParser::scanLexeme() { return typedefs_ ? scanClassified() : Parser::scanLexeme(); }

[[gnu::noinline]] RefPtr<Lexeme> CParser::scanClassified() {
  RefPtr<Lexeme> lexeme = Parser::scanLexeme();
  typedefs_->scanned(*this, lexeme.get());
  return lexeme;
}

RefPtr<ParseStackElement> CParser::reduce(std::uint32_t production, std::int32_t rhsLength) {
  if (typedefs_) typedefs_->reducing(*this, production);
  if (context_.progress != nullptr) {
    const std::int32_t line = lexer() != nullptr ? lexer()->consumer().line() : 0;
    context_.progress->setPercent(progressPercent(line, context_.editorLineCount));
    context_.progress->pump();
  }

  // The new element reuses the element of a nonterminal child when there is one: the
  // child's text has gone into the action, and once the right side is popped nothing
  // else holds it. A production that passes its one child's text on keeps the child
  // as it is. Only the element of a shifted token (it holds its lexeme) is never
  // reused.
  ParseStackElement* reusable = nullptr;
  if (rightSideOnStack()) {
    for (std::int32_t i = 0; i < rhsLength && reusable == nullptr; ++i) {
      ParseStackElement& child = rightSideElement(i);
      if (child.lexeme() == nullptr) reusable = &child;
    }
  }
  if (context_.checkOnly) return reusable != nullptr ? RefPtr<ParseStackElement>(reusable) : newElement();

  RefPtr<ParseStackElement> element;
  if (rhsLength == 1 && reusable != nullptr && production < passes_.size() && passes_[production]) {
    element = RefPtr<ParseStackElement>(reusable);
  } else {
    ParserRhs rhs(*this, context_);
    Text text = runAction(production, rhs);
    element = reusable != nullptr ? RefPtr<ParseStackElement>(reusable) : newElement();
    element->SemanticText = std::move(text);
  }
  // The driver copies the text of the latest unit once, when the parse ends.
  if (isTranslationUnitProduction(production)) latestUnit_ = element;
  return element;
}

}  // namespace morvane
