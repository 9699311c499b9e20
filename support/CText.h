// C text read as the preprocessor passes, the position mapping and the typedef-name
// search need it: comments, string literals and character constants are whole
// pieces, so that nothing inside them is taken for a name, a number or punctuation.
// No C grammar and no table: the pieces of a text that may not be C yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvane {

// A letter, a digit or '_' (ASCII only, as C names).
constexpr bool isIdentifierChar(char c) noexcept {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Digits as a non-negative number, at most `limit` (a longer run is `limit`);
// characters other than digits count as 0.
std::int64_t clampedNumber(std::string_view digits, std::int64_t limit) noexcept;

enum class CPieceKind {
  Blank,      // blanks, line ends and backslash-newline line joins
  Comment,    // /* ... */ (or to the end when unclosed) or // to the line's end
  String,     // "..." or L"...": to the closing quote, or to the line's end when unclosed
  Character,  // '...' or L'...', the same way
  Word,       // a name: a letter or '_', then letters, digits and '_'
  Number,     // a pp-number: a digit, then letters, digits, '_', '.', and a sign after e, E, p, P
  Other,      // any other single byte
};

struct CPiece {
  CPieceKind kind = CPieceKind::Other;
  std::size_t begin = 0;  // in the text
  std::size_t end = 0;
  std::int32_t line = 1;    // where it begins, 1 for the first line
  std::int32_t column = 1;  // 1 for a line's first byte
  std::string_view text;
};

class CTextScanner {
 public:
  // `insideComment`: the text starts inside a block comment (a line read alone).
  explicit CTextScanner(std::string_view text, bool insideComment = false) noexcept
      : text_(text), insideComment_(insideComment) {}

  // The next piece; false at the end of the text.
  bool next(CPiece& piece) noexcept;
  // At the end: the text ended inside a block comment.
  bool endsInsideComment() const noexcept { return insideComment_; }

 private:
  std::size_t quoted(std::size_t at, char quote) const noexcept;
  std::size_t blockCommentEnd(std::size_t at) noexcept;

  std::string_view text_;
  bool insideComment_;
  std::size_t at_ = 0;
  std::int32_t line_ = 1;
  std::size_t lineStart_ = 0;
};

}  // namespace morvane
