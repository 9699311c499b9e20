// ClassicLineTrace: declarations as the parse completes them.
#include "app/gui/ClassicLineTrace.h"

#include "cgrammar/CSymbols.h"
#include "lexer/Lexeme.h"
#include "parser/ParseStackElement.h"

namespace morvane {

void ClassicLineTrace::attachTo(TranslationRequest& request) {
  request.observer = this;
  request.parserReady = [this](const Parser& parser) {
    parser_ = &parser;
    declarations_.clear();
    firstLine_ = lastLine_ = 0;
  };
}

void ClassicLineTrace::onShift(const Lexeme& lexeme, std::int32_t /*newState*/) {
  if (firstLine_ == 0) firstLine_ = lexeme.line();
  lastLine_ = lexeme.line();
}

void ClassicLineTrace::onReduce(std::int32_t production, std::int32_t /*rhsLength*/) {
  if (production != cgrammar::prod::kFirstExternalDeclaration &&
      production != cgrammar::prod::kNextExternalDeclaration)
    return;
  if (parser_ == nullptr || parser_->stack().count() == 0) return;
  // The right side ends in the external_declaration, whose text the unit takes whole.
  const ParseStackElement& declaration = *parser_->stack()[parser_->stack().count() - 1];
  declarations_.push_back({firstLine_, lastLine_, declaration.SemanticText.size()});
  // The lookahead that ended the declaration is the next one's first token; it is
  // shifted after this reduction.
  firstLine_ = lastLine_ = 0;
}

LineLinks ClassicLineTrace::links(std::string_view unitText) const {
  std::vector<std::size_t> offsets;  // each declaration's first and last byte
  std::size_t end = 0;
  for (const Declaration& declaration : declarations_) {
    if (declaration.pascalBytes == 0) {
      offsets.push_back(end);
      offsets.push_back(end);
      continue;
    }
    offsets.push_back(end);
    end += declaration.pascalBytes;
    offsets.push_back(end - 1);
  }
  if (end != unitText.size() || declarations_.empty()) return {};
  const std::vector<std::int32_t> lines = editorLinesAt(unitText, offsets);
  std::vector<LineLink> links;
  for (std::size_t i = 0; i < declarations_.size(); ++i) {
    const Declaration& declaration = declarations_[i];
    if (declaration.pascalBytes == 0 || declaration.cFirst <= 0) continue;
    links.push_back({declaration.cFirst, declaration.cLast, lines[2 * i], lines[2 * i + 1]});
  }
  return LineLinks(std::move(links));
}

}  // namespace morvane
