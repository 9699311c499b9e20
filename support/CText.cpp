// CTextScanner: one byte decides the piece, except after '/', 'L' and '\'.
#include "support/CText.h"

#include <algorithm>

namespace morvane {

// Stops at the first running value that reaches `limit`, so with limit 100 the digits "0123" give
// 0, 1, 12, then 123 and return 100; "1x2" gives 102.
std::int64_t clampedNumber(std::string_view digits, std::int64_t limit) noexcept {
  std::int64_t value = 0;
  for (const char c : digits) {
    value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    if (value >= limit) return limit;
  }
  return value;
}

namespace {

// Line ends count as blanks, so one Blank piece can span several lines.
bool isBlank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// Past the closing quote; at the line end (not taken) when there is none. A
// backslash keeps the byte after it in the literal, but not a line end.
std::size_t CTextScanner::quoted(std::size_t at, char quote) const noexcept {
  // A backslash skips the byte after it, so "a\"b" stays one literal; before a line end it moves
  // one byte only, so the loop stops there and the LF stays outside the piece.
  while (at < text_.size() && text_[at] != quote && text_[at] != '\n')
    at += text_[at] == '\\' && at + 1 < text_.size() && text_[at + 1] != '\n' ? 2 : 1;
  return at < text_.size() && text_[at] == quote ? at + 1 : at;
}

// Past the "*/" that closes the comment, or the end of the text.
std::size_t CTextScanner::blockCommentEnd(std::size_t at) noexcept {
  // Sets the scanner's state, so an unclosed comment runs to the text's end and
  // endsInsideComment() reports it.
  const std::size_t close = text_.find("*/", at);
  insideComment_ = close == std::string_view::npos;
  return insideComment_ ? text_.size() : close + 2;
}

bool CTextScanner::next(CPiece& piece) noexcept {
  if (at_ >= text_.size()) return false;
  const std::size_t begin = at_;
  const char c = text_[at_];
  const char after = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
  std::size_t end = begin + 1;
  CPieceKind kind = CPieceKind::Other;
  // Set by the constructor when a line is read alone: the first piece is the rest of that comment.
  if (insideComment_) {
    kind = CPieceKind::Comment;
    end = blockCommentEnd(begin);
  } else if (isBlank(c) || (c == '\\' && after == '\n')) {
    kind = CPieceKind::Blank;
    end = begin;
    while (end < text_.size() &&
           (isBlank(text_[end]) || (text_[end] == '\\' && end + 1 < text_.size() && text_[end + 1] == '\n')))
      end += text_[end] == '\\' ? 2 : 1;
  } else if (c == '/' && after == '*') {
    kind = CPieceKind::Comment;
    end = blockCommentEnd(begin + 2);
  } else if (c == '/' && after == '/') {
    kind = CPieceKind::Comment;
    // The comment ends before its LF; with no LF it runs to the text's end.
    end = std::min(text_.find('\n', begin), text_.size());
  } else if (c == '"' || c == '\'' || (c == 'L' && (after == '"' || after == '\''))) {
    const char quote = c == 'L' ? after : c;
    kind = quote == '"' ? CPieceKind::String : CPieceKind::Character;
    end = quoted(begin + (c == 'L' ? 2 : 1), quote);
  } else if (c >= '0' && c <= '9') {
    kind = CPieceKind::Number;
    for (; end < text_.size(); ++end) {
      const char d = text_[end];
      // `end` starts at begin + 1, so `end - 1` is always inside the text; "1e+5" is one Number,
      // "1+5" three pieces.
      const char before = text_[end - 1];
      const bool sign =
          (d == '+' || d == '-') && (before == 'e' || before == 'E' || before == 'p' || before == 'P');
      if (!isIdentifierChar(d) && d != '.' && !sign) break;
    }
  } else if (isIdentifierChar(c)) {
    kind = CPieceKind::Word;
    while (end < text_.size() && isIdentifierChar(text_[end])) ++end;
  }
  piece = {kind,
           begin,
           end,
           line_,
           static_cast<std::int32_t>(begin - lineStart_ + 1),
           text_.substr(begin, end - begin)};
  // Run after the piece takes line_, so the piece carries its starting line and the LFs inside it
  // move the next piece's line and column.
  for (std::size_t i = begin; i < end; ++i) {
    if (text_[i] == '\n') {
      ++line_;
      lineStart_ = i + 1;
    }
  }
  at_ = end;
  return true;
}

}  // namespace morvane
