// Parser: the generic table-driven LALR(1) parser with a reference-counted
// semantic stack. It pulls lexemes from a Lexer, looks up actions and gotos in a
// ParseTable, and calls the overridable reduce action once per reduction; the
// element it returns replaces the right-hand side on the stack. Conflict actions
// run an embedded automaton over read-ahead tokens; error actions go to the
// syntaxError hook, whose default is the SyncErr panic-mode recovery.
#pragma once

#include <cstdint>

#include "lexer/Lexeme.h"
#include "lexer/Lexer.h"
#include "parser/LexemeCache.h"
#include "parser/ParseStackElement.h"
#include "parser/ParseTable.h"
#include "support/RefPtr.h"

namespace morvane {

// Watches a parse (for traces); not part of the parse itself.
class ParseObserver {
 public:
  virtual ~ParseObserver() = default;
  virtual void onShift(const Lexeme& lexeme, std::int32_t newState) = 0;
  virtual void onReduce(std::int32_t production, std::int32_t rhsLength) = 0;
  virtual void onAccept() = 0;
};

class Parser {
 public:
  enum class ActionKind { Shift, Error, Reduce, Accept, Conflict };

  // Neither is owned. Code 10 without a table; a missing lexer is noticed only when
  // a token is needed (code 11).
  Parser(Lexer* lexer, ParseTable* table);
  virtual ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // True when the parse failed or was stopped, false after a clean accept.
  // Engine errors are raised as EngineError. A syntaxError replacement that answers
  // false must leave an action other than error (as SyncErr does), or the same
  // error is met again at once. A table that keeps reducing or recovering without
  // ever shifting ends in code 15 instead of looping.
  bool parse();

  // During a reduction: the element of right-hand-side position i (0 the leftmost;
  // negative positions reach below the right-hand side). Code 17 outside the stack.
  ParseStackElement& elementFromProduction(std::int32_t i);
  // During a reduction whose right side is on the stack (rightSideOnStack()): the
  // element of position 0 <= i < rhs length, unchecked.
  bool rightSideOnStack() const noexcept { return rhsLength_ <= stack_.count(); }
  ParseStackElement& rightSideElement(std::int32_t i) noexcept {
    return *stack_[stack_.count() - rhsLength_ + i];
  }

  void setObserver(ParseObserver* observer) noexcept { observer_ = observer; }

  Lexer* lexer() const noexcept { return lexer_; }
  ParseTable& table() const noexcept { return *table_; }
  std::int32_t state() const noexcept { return state_; }
  bool errorFlag() const noexcept { return errorFlag_; }
  bool eofSeen() const noexcept { return eofSeen_; }
  Lexeme* lookahead() const noexcept { return lookahead_.get(); }
  ParseStackElement* resultElement() const noexcept { return resultElement_.get(); }
  const ParseStack& stack() const noexcept { return stack_; }
  ActionKind actionKind() const noexcept { return actionKind_; }

 protected:
  // Virtual operations, in slot order.
  virtual RefPtr<Lexeme> scanLexeme();                              // the lexer's next lexeme
  virtual RefPtr<ParseStackElement> newElement();                   // a new, empty element
  virtual bool cachedLexeme(Lexeme& lexeme);                        // false; true stops the parse
  virtual bool syntaxError(std::int32_t state, Lexeme& lookahead);  // SyncErr, then false
  virtual bool conflictError(std::int32_t state, Lexeme& lookahead, Lexeme* readAhead);
  // None by default (which stops the parse): every concrete parser supplies it.
  virtual RefPtr<ParseStackElement> reduce(std::uint32_t production, std::int32_t rhsLength);

  // Engine steps, for subclasses and for SyncErr. readLexeme, fetchLookahead and
  // popElements are defined in parser/ParserSteps.h (to be written out inline in the
  // parse loop): a subclass that calls them includes it.
  // The action of the current state for the token: its kind, and for a shift the new
  // state, for a reduce the production, for a conflict the lookahead list.
  void lookupAction(std::int32_t token) {
    const std::uint32_t word = table_->actionWord(state_, token);
    const auto target = static_cast<std::int32_t>(word & ActionTargetMask);
    if (word & ActionShift) {
      actionKind_ = ActionKind::Shift;
      state_ = target;
    } else if (word & ActionReduce) {
      actionKind_ = ActionKind::Reduce;
      setReduction(target);
    } else if (word & ActionAccept) {
      actionKind_ = ActionKind::Accept;
    } else if (word & ActionConflict) {
      actionKind_ = ActionKind::Conflict;
      conflictList_ = &table_->lookaheadList(target);
    } else {
      actionKind_ = ActionKind::Error;
    }
  }
  bool readLexeme(bool lookup);
  bool fetchLookahead(bool lookup);
  void popElements(std::int32_t n);
  void syncErr();

 private:
  bool shiftStep();
  bool reduceStep();
  void pushGoto(std::int32_t lhs);
  // pushGoto for the current element that is already the top of the stack.
  void gotoState(std::int32_t lhs);
  void acceptStep();
  bool conflictStep();
  // Cached lexemes first (advancing the cache position), then new ones, which are
  // appended to the cache. At most one end-of-input lexeme is made this way; asking
  // for more raises code 16.
  RefPtr<Lexeme> readAheadLexeme();
  RefPtr<Lexeme> makeEofLexeme();
  // production, lhs and rhs length for a reduction by `production` (checked at load).
  void setReduction(std::int32_t production) noexcept {
    const ParseProduction& p = table_->productionAt(production);
    production_ = production;
    lhs_ = p.lhs;
    rhsLength_ = p.rhsLength;
  }
  // Reductions and error actions since the last shift are limited (code 15 beyond).
  void renewStepBudget() noexcept;
  void spendStep();

  Lexer* lexer_;
  ParseTable* table_;
  bool errorFlag_ = false;
  bool eofSeen_ = false;
  bool readAheadEof_ = false;  // an end-of-input lexeme was read ahead
  std::int64_t stepsLeft_ = 0;
  std::int32_t cachePosition_ = -1;  // -1: none
  std::int32_t state_ = 0;
  std::int32_t lhs_ = 0;
  std::int32_t production_ = 0;
  std::int32_t rhsLength_ = 0;
  RefPtr<Lexeme> lookahead_;
  RefPtr<Lexeme> readAhead_;
  ParseStack stack_;
  RefPtr<Lexeme> eofLexeme_;
  ActionKind actionKind_ = ActionKind::Error;
  LexemeCache cache_;
  RefPtr<ParseStackElement> currentElement_;
  RefPtr<ParseStackElement> resultElement_;
  const LexExpressionList* conflictList_ = nullptr;
  ParseObserver* observer_ = nullptr;
};

}  // namespace morvane
