// Parser: the parse loop, its steps (shift, reduce, goto, accept), the lookahead
// and read-ahead handling, and conflict resolution through embedded lookahead
// automata. Error recovery (SyncErr) lives in SyncErr.cpp.
#include "parser/Parser.h"

#include "engine/EngineError.h"
#include "parser/ParserSteps.h"

namespace morvane {

Parser::Parser(Lexer* lexer, ParseTable* table) : lexer_(lexer), table_(table) {
  if (table == nullptr) throw EngineError(code::kParseTableMissing, msg::kParseTableMissing);
  // Called from the constructor, so Parser's own newElement: state 0, no lexeme.
  currentElement_ = newElement();
  stack_.push(currentElement_);
  renewStepBudget();
}

// A table whose reductions or recoveries cycle without shifting would loop for
// ever (or grow the stack without bound). Between two shifts a sound table makes a
// number of reductions bounded by the stack depth times a small factor of the
// grammar; the budget is far above that.
void Parser::renewStepBudget() noexcept {
  stepsLeft_ = 64 * (std::int64_t{stack_.count()} + table_->productionCount());
}

Parser::~Parser() {
  eofLexeme_.reset();
  lookahead_.reset();
  readAhead_.reset();
  currentElement_.reset();
  resultElement_.reset();
  // The stack and the cache release what they still hold as members.
}

RefPtr<Lexeme> Parser::scanLexeme() {
  if (lexer_ == nullptr) throw EngineError(code::kLexerMissing, msg::kLexerMissing);
  return lexer_->nextLexeme();
}

RefPtr<ParseStackElement> Parser::newElement() { return makeRef<ParseStackElement>(); }

bool Parser::cachedLexeme(Lexeme&) { return false; }

bool Parser::syntaxError(std::int32_t, Lexeme&) {
  syncErr();
  return false;
}

bool Parser::conflictError(std::int32_t state, Lexeme& lookahead, Lexeme*) {
  return syntaxError(state, lookahead);
}

RefPtr<ParseStackElement> Parser::reduce(std::uint32_t, std::int32_t) { return nullptr; }

bool Parser::parse() {
  if (fetchLookahead(true)) return true;
  for (;;) {
    switch (actionKind_) {
      case ActionKind::Shift:
        if (shiftStep()) return true;
        break;
      case ActionKind::Error:
        spendStep();
        errorFlag_ = true;
        if (syntaxError(state_, *lookahead_)) return true;
        break;
      case ActionKind::Reduce:
        if (reduceStep()) return true;
        break;
      case ActionKind::Accept:
        acceptStep();
        return errorFlag_;
      case ActionKind::Conflict:
        if (conflictStep()) return true;
        break;
      default:
        throw EngineError(code::kParseFailed, msg::kParseFailed);
    }
  }
}

ParseStackElement& Parser::elementFromProduction(std::int32_t i) {
  const std::int64_t index = std::int64_t{i} + stack_.count() - rhsLength_;
  if (index < 0 || index >= stack_.count())
    throw EngineError(code::kInvalidElementIndex, msg::kInvalidElementIndex);
  return *stack_[static_cast<std::int32_t>(index)];
}

RefPtr<Lexeme> Parser::makeEofLexeme() {
  RefPtr<Lexeme> eof(new Lexeme("eof", 3, 0, 0));
  eof->setToken(kEofToken);
  return eof;
}

MORVANE_HOT_STEP bool Parser::shiftStep() {
  currentElement_ = newElement();
  if (!currentElement_) return true;
  currentElement_->setLexeme(lookahead_);
  currentElement_->setState(state_);
  stack_.push(currentElement_);
  renewStepBudget();
  if (observer_) observer_->onShift(*lookahead_, state_);
  return fetchLookahead(true);
}

MORVANE_HOT_STEP bool Parser::reduceStep() {
  spendStep();
  if (observer_) observer_->onReduce(production_, rhsLength_);
  currentElement_ = reduce(static_cast<std::uint32_t>(production_), rhsLength_);
  if (!currentElement_) return true;
  const std::int32_t count = stack_.count();
  if (rhsLength_ == 1 && count >= 2 && stack_[count - 1].get() == currentElement_.get()) {
    // A reduction that gives back its one child: popping and pushing the same
    // element again would change nothing but its state.
    state_ = stack_[count - 2]->state();
    gotoState(lhs_);
  } else {
    popElements(rhsLength_);
    pushGoto(lhs_);
  }
  return false;
}

MORVANE_HOT_STEP void Parser::gotoState(std::int32_t lhs) {
  const std::int32_t target = table_->gotoTarget(state_, lhs);
  if (target < 0) throw EngineError(code::kParseFailed, msg::kParseFailed);
  state_ = target;
  currentElement_->setState(state_);
  lookupAction(lookahead_->token());
}

MORVANE_HOT_STEP void Parser::pushGoto(std::int32_t lhs) {
  const std::int32_t target = table_->gotoTarget(state_, lhs);
  if (target < 0) throw EngineError(code::kParseFailed, msg::kParseFailed);
  state_ = target;
  currentElement_->setState(state_);
  stack_.push(currentElement_);
  lookupAction(lookahead_->token());
}

void Parser::acceptStep() {
  resultElement_ = currentElement_;
  if (observer_) observer_->onAccept();
}

bool Parser::conflictStep() {
  const LexExpressionList& list = *conflictList_;
  cachePosition_ = 0;
  std::int32_t d = list.nextState(lookahead_->token(), 0);
  while (d != -1) {
    readAhead_ = readAheadLexeme();
    d = list.nextState(readAhead_->token(), d);
    if (d == -1) break;
    const LexFinalRecord& decision = list.finalRecord(d);
    if (decision.flags & FinalFlagAccept) {
      if (decision.flags & FinalFlagReduce) {
        setReduction(decision.token);
        return reduceStep();
      }
      state_ = decision.token;
      return shiftStep();
    }
  }
  spendStep();
  errorFlag_ = true;
  return conflictError(state_, *lookahead_, readAhead_.get());
}

RefPtr<Lexeme> Parser::readAheadLexeme() {
  if (cachePosition_ >= 0 && cachePosition_ < cache_.count())
    return RefPtr<Lexeme>(cache_.at(cachePosition_++));
  cachePosition_ = -1;
  // One end-of-input lexeme may be read ahead; an automaton that asks for more
  // would read ahead forever.
  if (readAheadEof_) throw EngineError(code::kReadPastEof, msg::kReadPastEof);
  RefPtr<Lexeme> lexeme = scanLexeme();
  if (!lexeme) {
    lexeme = makeEofLexeme();
    eofSeen_ = true;
    readAheadEof_ = true;
  }
  cache_.enqueue(lexeme);
  return lexeme;
}

}  // namespace morvane
