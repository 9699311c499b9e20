// Lexer: the scan loop (longest match with backtracking to the last accepting
// state), the list actions of accepting states and the default token hooks.
#include "lexer/Lexer.h"

#include <typeinfo>

#include "engine/EngineError.h"

namespace morvane {

Lexer::Lexer(LexConsumer* consumer, LexTable* table) : table_(table), consumer_(consumer) {
  if (consumer == nullptr || table == nullptr)
    throw EngineError(code::kTableOrConsumerMissing, msg::kTableOrConsumerMissing);
  // A consumer whose reading is LexConsumer's own is read without a call per character.
  directReads_ = typeid(*consumer) == typeid(LexStringConsumer) || typeid(*consumer) == typeid(LexConsumer);
  pushList(0);
}

Lexer::~Lexer() = default;

Lexer::ScanOutcome Lexer::scanByReadChar(const LexExpressionList& list) {
  LexConsumer& source = *consumer_;
  ScanOutcome scan;
  scan.accepted = &list.finalRecord(0);
  if (!source.readChar()) return scan;
  scan.readAny = true;
  // The start-of-input marker occupies no position: reading it is progress even
  // when no text is accepted.
  scan.readMarker = source.current() == -1;
  do {
    scan.state = list.nextState(source.current(), scan.state);
    if (scan.state == -1) break;
    const LexFinalRecord& record = list.finalRecord(scan.state);
    if (record.flags & FinalFlagAccept) {
      source.markAccept();
      scan.accepted = &record;
    }
    if (record.flags & FinalFlagMark) source.markTrailing();
  } while (source.readChar());
  return scan;
}

// The loop of scanByReadChar with LexConsumer::readChar and the marks written out
// inline, the consumer's counters held in locals until the scan ends. An ignored
// match (no trailing context, some progress) is skipped here as nextLexeme would
// skip it: consumed, its list action applied, and the next scan begun.
Lexer::ScanOutcome Lexer::scanDirect() {
  LexConsumer& s = *consumer_;
  const auto* const bytes = reinterpret_cast<const unsigned char*>(s.buffer_.data());
  const std::int32_t limit = s.limit_;
  for (;;) {
    const LexExpressionList& list = *currentList_;
    const std::int32_t* const dense = list.denseRows();
    const LexFinalRecord* const finals = list.finalRecords();
    ScanOutcome scan;
    scan.accepted = &finals[0];
    s.atEnd_ = false;

    std::int32_t state = 0;
    if (s.pending_ != 0) {
      s.current_ = s.pending_;
      s.pending_ = 0;
      scan.readAny = scan.readMarker = true;
      const std::int32_t step = dense[0];  // state 0 on the marker -1
      state = LexExpressionList::stepState(step);
      if (state == -1) {
        scan.state = state;
        return scan;
      }
      if (LexExpressionList::stepFlags(step) & FinalFlagAccept) {
        s.markAccept();
        scan.accepted = &finals[state];
      }
      if (LexExpressionList::stepFlags(step) & FinalFlagMark) s.markTrailing();
    }

    std::int32_t position = s.position_, lineDelta = s.lineDelta_, column = s.column_;
    std::int32_t acceptPosition = s.acceptPosition_, acceptLineDelta = s.acceptLineDelta_,
                 acceptColumn = s.acceptColumn_;
    std::int32_t current = s.current_;
    bool stopped = false;  // the automaton had no transition
    while (position < limit) {
      current = bytes[position++];
      scan.readAny = true;
      if (current == '\n') {
        ++lineDelta;
        column = 1;
      } else {
        ++column;
      }
      const std::int32_t step = dense[static_cast<std::size_t>(state) * LexExpressionList::kDenseWidth +
                                      static_cast<std::size_t>(current) + 1];
      if (step < 0) {
        state = -1;
        stopped = true;
        break;
      }
      state = LexExpressionList::stepState(step);
      const std::uint32_t flags = LexExpressionList::stepFlags(step);
      if (flags & FinalFlagAccept) {
        acceptPosition = position;
        acceptLineDelta = lineDelta;
        acceptColumn = column;
        scan.accepted = &finals[state];
      }
      if (flags & FinalFlagMark) {
        s.markPosition_ = position;
        s.markLineDelta_ = lineDelta;
        s.markColumn_ = column;
      }
    }
    s.position_ = position;
    s.lineDelta_ = lineDelta;
    s.column_ = column;
    s.acceptPosition_ = acceptPosition;
    s.acceptLineDelta_ = acceptLineDelta;
    s.acceptColumn_ = acceptColumn;
    s.current_ = current;
    // The buffer ran dry: readChar would have answered false (LexConsumer's refill
    // adds nothing).
    if (!stopped) s.atEnd_ = true;
    scan.state = state;

    const std::uint32_t flags = scan.accepted->flags;
    if (!scan.readAny || (flags & (FinalFlagIgnore | FinalFlagTrailing)) != FinalFlagIgnore ||
        !(scan.readMarker || s.hasAcceptedText()))
      return scan;
    s.consumeAccepted();
    applyListAction(*scan.accepted);
  }
}

RefPtr<Lexeme> Lexer::nextLexeme() {
  LexConsumer& source = *consumer_;
  for (;;) {
    source.clearAtEnd();
    const ScanOutcome scan = directReads_ ? scanDirect() : scanByReadChar(*currentList_);
    state_ = scan.state;
    if (!scan.readAny) return nullptr;  // end of input

    const LexFinalRecord& accepted = *scan.accepted;
    const std::uint32_t flags = accepted.flags;
    if (flags & FinalFlagTrailing) source.restoreTrailing();
    // An ignored match that consumed nothing would be found again at the same place
    // forever; it is unmatched text instead.
    const bool progress = scan.readMarker || source.hasAcceptedText();
    if ((flags & FinalFlagIgnore) && progress) {
      source.consumeAccepted();
      applyListAction(accepted);
      stalled_ = false;
      continue;
    }
    // A token of no text is given once at a place: found there again, before any
    // text has gone, it would come back forever, so it is unmatched text instead.
    if (!(flags & FinalFlagAccept) || (flags & FinalFlagIgnore) || (!progress && stalled_)) {
      stalled_ = false;
      if (RefPtr<Lexeme> lexeme = invalidToken()) return lexeme;
      source.discardScanned();
      continue;
    }
    applyListAction(accepted);
    // Dropping needs a first character to drop.
    if ((flags & FinalFlagStartOfLine) && source.line() != 1 && source.offset() != 1 &&
        source.hasAcceptedText())
      source.dropLineStart();
    stalled_ = !progress;
    if (RefPtr<Lexeme> lexeme = tokenLexeme(accepted.token)) return lexeme;
  }
}

void Lexer::applyListAction(const LexFinalRecord& record) {
  const bool pop = record.flags & FinalFlagPop;
  const bool push = record.flags & FinalFlagPush;
  if (pop && push)
    switchList(record.listIndex);
  else if (pop)
    popList();
  else if (push)
    pushList(record.listIndex);
}

void Lexer::pushList(std::int32_t index) {
  LexExpressionList& list = table_->expressionList(index);
  listStack_.push(&list);
  currentList_ = &list;
}

void Lexer::popList() {
  listStack_.pop();
  currentList_ = listStack_.top();
}

void Lexer::switchList(std::int32_t index) {
  listStack_.pop();
  pushList(index);
}

RefPtr<Lexeme> Lexer::invalidToken() {
  const RefPtr<Lexeme> lexeme = consumer_->scannedLexeme();
  throw EngineError(code::kInvalidToken, msg::kInvalidToken, lexeme->line(), lexeme->offset(), lexeme->text(),
                    lexeme->length());
}

RefPtr<Lexeme> Lexer::tokenLexeme(std::int32_t token) {
  RefPtr<Lexeme> lexeme = consumer_->acceptedLexeme();
  lexeme->setToken(token);
  return lexeme;
}

}  // namespace morvane
