// The steps of the parser that its loop and error recovery share, defined where
// both can write them out inline (Parser.cpp and SyncErr.cpp include this).
#pragma once

#include "engine/EngineError.h"
#include "parser/Parser.h"

#if defined(__GNUC__)
#define MORVANE_HOT_STEP [[gnu::always_inline]] inline
#else
#define MORVANE_HOT_STEP inline
#endif

namespace morvane {

MORVANE_HOT_STEP void Parser::spendStep() {
  if (--stepsLeft_ < 0) throw EngineError(code::kParseFailed, msg::kParseFailed);
}

MORVANE_HOT_STEP bool Parser::readLexeme(bool lookup) {
  if (eofSeen_) throw EngineError(code::kReadPastEof, msg::kReadPastEof);
  lookahead_ = scanLexeme();
  if (!lookahead_) {
    eofLexeme_ = makeEofLexeme();
    eofSeen_ = true;
    lookahead_ = eofLexeme_;
  }
  if (lookup) lookupAction(lookahead_->token());
  return false;
}

MORVANE_HOT_STEP bool Parser::fetchLookahead(bool lookup) {
  if (RefPtr<Lexeme> cached = cache_.dequeue()) {
    lookahead_ = std::move(cached);
    const bool stop = cachedLexeme(*lookahead_);
    if (!stop && lookup) lookupAction(lookahead_->token());
    return stop;
  }
  return readLexeme(lookup);
}

MORVANE_HOT_STEP void Parser::popElements(std::int32_t n) {
  if (n < stack_.count()) {
    stack_.popMany(n);  // each popped element is released, destroyed unless still current
  } else {
    // Emptying the stack: code 7 once no top is left.
    for (std::int32_t i = 0; i < n; ++i) {
      stack_.top();
      stack_.pop();
    }
  }
  state_ = stack_.top()->state();
}

}  // namespace morvane
