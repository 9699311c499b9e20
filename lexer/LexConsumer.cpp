// LexConsumer's reading and position bookkeeping, and LexStringConsumer.
#include "lexer/LexConsumer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace morvane {

LexConsumer::~LexConsumer() = default;

bool LexConsumer::readChar() {
  if (atEnd_) return false;
  if (pending_ != 0) {
    // The start-of-input marker: no position, no counter.
    current_ = pending_;
    pending_ = 0;
    return true;
  }
  if (position_ >= limit_) {
    // Example: limit_ 10, refill answers 5 and the buffer holds 12 bytes, so the new limit is
    // min(15, 12) = 12; a negative answer counts as 0.
    const std::int32_t added = refill();
    // A refill can only make bytes that are in the buffer valid.
    const std::int64_t limit =
        std::min<std::int64_t>(std::int64_t{limit_} + std::max(added, 0),
                               std::min<std::int64_t>(static_cast<std::int64_t>(buffer_.size()),
                                                      std::numeric_limits<std::int32_t>::max()));
    // The end sticks: later calls return false at the first test without asking refill again,
    // until clearAtEnd.
    if (limit <= position_) {
      atEnd_ = true;
      return false;
    }
    limit_ = static_cast<std::int32_t>(limit);
  }
  // The unsigned cast yields 0..255, so no byte can be taken for the -1 start marker.
  current_ = static_cast<unsigned char>(buffer_[static_cast<std::size_t>(position_++)]);
  // line_ stays at the lexeme start; consumeAccepted or discardScanned later add the delta up to
  // their own end point.
  if (current_ == '\n') {
    ++lineDelta_;
    column_ = 1;
  } else {
    ++column_;
  }
  return true;
}

std::int32_t LexConsumer::refill() { return 0; }

void LexConsumer::dropLineStart() noexcept {
  ++start_;
  ++line_;
  // The marks count line feeds from the start, which now lies past one.
  --acceptLineDelta_;
  --markLineDelta_;
  offset_ = 1;
}

void LexConsumer::consumeAccepted() noexcept {
  start_ = acceptPosition_;
  // Characters scanned past the accept mark are given back and read again for the next lexeme.
  position_ = acceptPosition_;
  line_ += acceptLineDelta_;
  offset_ = acceptColumn_;
  lineDelta_ = 0;
  column_ = acceptColumn_;
  restartMarks();
}

void LexConsumer::discardScanned() noexcept {
  start_ = position_;
  line_ += lineDelta_;
  offset_ = column_;
  lineDelta_ = 0;
  restartMarks();
}

void LexConsumer::restartMarks() noexcept {
  // Both marks now stand at the new lexeme start.
  acceptPosition_ = position_;
  acceptLineDelta_ = 0;
  acceptColumn_ = column_;
  markPosition_ = position_;
  markLineDelta_ = 0;
  markColumn_ = column_;
}

RefPtr<Lexeme> LexConsumer::acceptedLexeme() {
  // Example: start_ 4 and accept mark 7 give bytes 4..6, length 3; a mark behind the start gives
  // length 0.
  const std::int32_t length = std::max(acceptPosition_ - start_, 0);
  RefPtr<Lexeme> lexeme(new Lexeme(buffer_.data() + start_, length, line_, offset_));
  consumeAccepted();
  return lexeme;
}

RefPtr<Lexeme> LexConsumer::scannedLexeme() {
  const std::int32_t length = std::max(position_ - start_, 0);
  RefPtr<Lexeme> lexeme(new Lexeme(buffer_.data() + start_, length, line_, offset_));
  discardScanned();
  return lexeme;
}

namespace {

// Line numbers are 1 + the line feeds read: INT32_MAX - 1 bytes keep them in range.
void checkTextLength(std::size_t size) {
  if (size >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("LexStringConsumer: text too long");
}

}  // namespace

// The length check runs before the move, so a refused text stays with the caller.
LexStringConsumer::LexStringConsumer(std::string&& text) {
  checkTextLength(text.size());
  buffer_ = std::move(text);
  limit_ = static_cast<std::int32_t>(buffer_.size());
}

LexStringConsumer::LexStringConsumer(std::string_view text) {
  checkTextLength(text.size());
  buffer_.assign(text);
  limit_ = static_cast<std::int32_t>(text.size());
}

}  // namespace morvane
