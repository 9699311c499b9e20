// ClassicLineTrace: the tokens of the stack's elements, the statements as their
// reductions leave them, the declarations as the parse completes them.
#include "app/gui/ClassicLineTrace.h"

#include <algorithm>

#include "app/gui/StatementPlacement.h"
#include "cgrammar/CSymbols.h"
#include "lexer/Lexeme.h"
#include "parser/ParseStackElement.h"

namespace morvane {

namespace {

bool isStatementProduction(std::int32_t production) {
  return production >= 0 && production < cgrammar::kProductionCount &&
         cgrammar::kProductionLhs[production] == cgrammar::nt::kStatement;
}

// The right side ends in an external_declaration, whose text the unit takes whole.
bool completesDeclaration(std::int32_t production) {
  return production == cgrammar::prod::kFirstExternalDeclaration ||
         production == cgrammar::prod::kNextExternalDeclaration;
}

}  // namespace

void ClassicLineTrace::attachTo(TranslationRequest& request, bool statements) {
  request.observer = this;
  request.parserReady = [this, statements](const Parser& parser) {
    parser_ = &parser;
    statementsTraced_ = statements;
    firstLine_ = lastLine_ = 0;
    shifted_ = 0;
    tokens_.clear();
    pending_.clear();
    texts_.clear();
    declarations_.clear();
    statements_.clear();
  };
}

void ClassicLineTrace::fitToStack(std::int32_t count) {
  const auto depth = static_cast<std::size_t>(std::max(count, 0));
  if (tokens_.size() != depth) tokens_.resize(depth);
}

void ClassicLineTrace::onShift(const Lexeme& lexeme, std::int32_t /*newState*/) {
  if (parser_ == nullptr) return;
  if (!statementsTraced_) {
    if (firstLine_ == 0) firstLine_ = lexeme.line();
    lastLine_ = lexeme.line();
    return;
  }
  fitToStack(parser_->stack().count() - 1);  // the stack holds the shifted element already
  ++shifted_;
  tokens_.push_back({shifted_, shifted_, lexeme.line(), lexeme.line()});
}

void ClassicLineTrace::onReduce(std::int32_t production, std::int32_t rhsLength) {
  if (parser_ == nullptr) return;
  if (!statementsTraced_) {
    if (completesDeclaration(production) && parser_->stack().count() > 0) {
      // The lookahead that ended the declaration is the next one's first token; it
      // is shifted after this reduction.
      declarations_.push_back(
          {firstLine_, lastLine_, parser_->stack()[parser_->stack().count() - 1]->SemanticText.size()});
      firstLine_ = lastLine_ = 0;
    }
    return;
  }
  // Called before the action: the right side is on the stack, its texts whole.
  const ParseStack& stack = parser_->stack();
  fitToStack(stack.count());
  if (stack.count() > 0) {
    const ParseStackElement& top = *stack[stack.count() - 1];
    if (isStatementProduction(production)) {
      // After a recovered syntax error the stack no longer tells a statement's tokens.
      if (!parser_->errorFlag()) keepStatement(tokens_.back(), top.SemanticText.view());
    } else if (completesDeclaration(production)) {
      completeDeclaration(tokens_.back(), top.SemanticText.view());
    }
  }
  // The left side's element spans the tokens of the right side's.
  // (Empty phrases have no tokens: the first and the last that have some.)
  const std::size_t popped = std::min(static_cast<std::size_t>(std::max(rhsLength, 0)), tokens_.size());
  const std::size_t bottom = tokens_.size() - popped;
  Tokens merged;
  std::size_t first = bottom;
  while (first < tokens_.size() && tokens_[first].first == 0) ++first;
  if (first < tokens_.size()) {
    std::size_t last = tokens_.size() - 1;
    while (tokens_[last].first == 0) --last;
    merged = {tokens_[first].first, tokens_[last].last, tokens_[first].firstLine, tokens_[last].lastLine};
  }
  tokens_.resize(bottom + 1);
  tokens_.back() = merged;
}

void ClassicLineTrace::keepStatement(const Tokens& tokens, std::string_view text) {
  if (tokens.first == 0 || text.empty() || text.size() > kLongestPlacedStatement) return;
  pending_.push_back({tokens, texts_.size(), text.size()});
  texts_.append(text);
}

void ClassicLineTrace::completeDeclaration(const Tokens& tokens, std::string_view text) {
  const std::size_t declaration = declarations_.size();
  declarations_.push_back({tokens.firstLine, tokens.lastLine, text.size()});
  if (pending_.empty()) return;
  std::vector<StatementText> candidates;
  std::vector<const PendingStatement*> kept;
  for (const PendingStatement& statement : pending_) {
    // Statements of a phrase that a recovery dropped before the declaration began.
    if (statement.tokens.first < tokens.first) continue;
    candidates.push_back({statement.tokens.first, statement.tokens.last,
                          std::string_view(texts_).substr(statement.textOffset, statement.textBytes)});
    kept.push_back(&statement);
  }
  const std::vector<std::size_t> offsets = placeStatements(text, candidates);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (offsets[i] == kNotPlaced) continue;
    const Tokens& statementTokens = kept[i]->tokens;
    statements_.push_back(
        {statementTokens.firstLine, statementTokens.lastLine, declaration, offsets[i], kept[i]->textBytes});
  }
  pending_.clear();
  texts_.clear();
}

LineLinks ClassicLineTrace::links(std::string_view unitText) const {
  std::vector<std::size_t> declarationStarts;
  declarationStarts.reserve(declarations_.size());
  std::size_t end = 0;
  for (const Declaration& declaration : declarations_) {
    declarationStarts.push_back(end);
    end += declaration.pascalBytes;
  }
  if (end != unitText.size() || declarations_.empty()) return {};

  std::vector<LineLink> links;
  std::vector<std::size_t> offsets;  // each link's first and last byte
  const auto add = [&](std::int32_t cFirst, std::int32_t cLast, std::size_t start, std::size_t bytes) {
    if (bytes == 0 || cFirst <= 0) return;
    links.push_back({cFirst, cLast, 0, 0});
    offsets.push_back(start);
    offsets.push_back(start + bytes - 1);
  };
  for (std::size_t i = 0; i < declarations_.size(); ++i)
    add(declarations_[i].cFirst, declarations_[i].cLast, declarationStarts[i], declarations_[i].pascalBytes);
  for (const Statement& statement : statements_)
    add(statement.cFirst, statement.cLast, declarationStarts[statement.declaration] + statement.pascalOffset,
        statement.pascalBytes);
  const std::vector<std::int32_t> lines = editorLinesAt(unitText, offsets);
  for (std::size_t i = 0; i < links.size(); ++i) {
    links[i].pascalFirst = lines[2 * i];
    links[i].pascalLast = lines[2 * i + 1];
  }
  return LineLinks(std::move(links));
}

}  // namespace morvane
