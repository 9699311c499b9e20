// Lexer: the generic table-driven scanner. Longest match with backtracking to the
// last accepting state, a stack of expression lists that accepting states push,
// pop or switch, skipped (ignored) tokens and trailing context. It knows nothing
// of C; the C lexer is this engine with the C table.
#pragma once

#include <cstdint>

#include "engine/Stack.h"
#include "lexer/LexConsumer.h"
#include "lexer/LexTable.h"
#include "lexer/Lexeme.h"
#include "support/RefPtr.h"

namespace morvane {

// The lexer's stack of active expression lists; it holds references to lists that
// the table owns.
using LexExpressionListStack = Stack<LexExpressionList*>;

class Lexer {
 public:
  // Neither is owned. Code 5 when either is missing. Starts in expression list 0.
  Lexer(LexConsumer* consumer, LexTable* table);
  virtual ~Lexer();
  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;

  // The next lexeme, or none at end of input (and again on every later call).
  // Every call makes progress: an ignored match that consumed no text (nor the
  // start-of-input marker) is treated as unmatched text, as skipping it would find
  // it again at the same place; a token of no text is given once at a place, and
  // found there again before any text was consumed, it is unmatched text too.
  RefPtr<Lexeme> nextLexeme();

  void pushList(std::int32_t index);    // code 6 when out of range
  void popList();                       // code 8 on an empty stack, 7 when none is left
  void switchList(std::int32_t index);  // pop, then push

  LexConsumer& consumer() noexcept { return *consumer_; }
  const LexConsumer& consumer() const noexcept { return *consumer_; }
  LexTable& table() noexcept { return *table_; }
  std::int32_t state() const noexcept { return state_; }
  const LexExpressionListStack& listStack() const noexcept { return listStack_; }

 protected:
  // Text that matches no pattern. The default makes scannedLexeme() and raises code
  // 9 with its line, offset and text.
  virtual RefPtr<Lexeme> invalidToken();
  // Accepted text. The default makes acceptedLexeme() with the token. A replacement
  // that returns none must still consume the text, or it is scanned again.
  virtual RefPtr<Lexeme> tokenLexeme(std::int32_t token);

 private:
  void applyListAction(const LexFinalRecord& record);
  // One scan of the automaton from state 0 of the list, as far as it goes: the
  // state where it stopped, the record of the last accepting state (or state 0's),
  // and what was read. scanDirect reads the buffer itself (for the consumers whose
  // readChar is LexConsumer's own) and skips ignored matches on its way;
  // scanByReadChar calls readChar per character.
  struct ScanOutcome {
    std::int32_t state = 0;
    const LexFinalRecord* accepted = nullptr;
    bool readAny = false;
    bool readMarker = false;  // the start-of-input marker was read
  };
  ScanOutcome scanDirect();
  ScanOutcome scanByReadChar(const LexExpressionList& list);

  std::int32_t state_ = 0;
  LexTable* table_;
  LexConsumer* consumer_;
  LexExpressionList* currentList_ = nullptr;
  LexExpressionListStack listStack_;
  bool directReads_ = false;
  bool stalled_ = false;  // the last lexeme was a token of no text, given here
};

}  // namespace morvane
