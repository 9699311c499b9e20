// EngineError: the one exception class of the lexer and parser engines, and the
// fixed codes and message texts they raise. Messages are formatted once, at
// construction, printf-style with "%s" and "%ld" only, and cut at 255 characters.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvane {

class EngineError : public std::runtime_error {
 public:
  // (code, message): the message is used unchanged.
  EngineError(std::uint8_t code, std::string_view message);
  // (code, format, text): fills the one "%s" of the format with the text.
  EngineError(std::uint8_t code, const char* format, const char* text);
  // (code, format, integer): fills the one "%ld" of the format with the value.
  EngineError(std::uint8_t code, const char* format, std::int32_t value);
  // (code, format, line, offset, text, length): fills "%ld", "%ld", "%s" in this
  // order; only the first `length` characters of the text are used.
  EngineError(std::uint8_t code, const char* format, std::int32_t line, std::int32_t offset, const char* text,
              std::int32_t length);

  std::uint8_t code() const noexcept { return code_; }

  // The (line, offset, text) form's values, so a caller can place the message
  // elsewhere (a preprocessed text's place in the user's file); none for the others.
  struct Place {
    std::int32_t line = 0;
    std::int32_t offset = 0;
    std::string text;
  };
  const Place* place() const noexcept { return place_.get(); }

  // Longest message kept; the original engine formats into a 256-byte buffer.
  static constexpr std::size_t kMaxMessageLength = 255;

 private:
  std::uint8_t code_;
  std::shared_ptr<const Place> place_;  // shared: copying an exception must not throw
};

// The codes and texts raised by the engines. The code is the raiser's choice and
// does not follow from the number inside the text. Codes 1, 3 and 12 are unused.
namespace code {
inline constexpr std::uint8_t kErrorOpeningFile = 0;
inline constexpr std::uint8_t kOutOfMemory = 2;
inline constexpr std::uint8_t kInvalidLexTable = 4;
inline constexpr std::uint8_t kTableOrConsumerMissing = 5;
inline constexpr std::uint8_t kInvalidListIndex = 6;
inline constexpr std::uint8_t kNoTop = 7;
inline constexpr std::uint8_t kCannotPop = 8;
inline constexpr std::uint8_t kInvalidToken = 9;
inline constexpr std::uint8_t kParseTableMissing = 10;
inline constexpr std::uint8_t kLexerMissing = 11;
inline constexpr std::uint8_t kErrorReadingTable = 13;
inline constexpr std::uint8_t kTableTooBig = 14;
inline constexpr std::uint8_t kParseFailed = 15;
inline constexpr std::uint8_t kReadPastEof = 16;
inline constexpr std::uint8_t kInvalidElementIndex = 17;
inline constexpr std::uint8_t kSyncErrNoToken = 18;
inline constexpr std::uint8_t kSyncErrEof = 19;
}  // namespace code

namespace msg {
inline constexpr const char* kErrorOpeningFile = "Lexer0101e: Error opening file, %s";
inline constexpr const char* kOutOfMemory = "Lexer1000e: Out of memory";
inline constexpr const char* kInvalidLexTable = "Lexer0104e: Invalid table, %s";
inline constexpr const char* kTableOrConsumerMissing = "Lexer0107e: Table or consumer missing, required";
inline constexpr const char* kInvalidListIndex = "Lexer0106e: Invalid expression list index, %ld";
inline constexpr const char* kNoTop = "Stack0002e: No top, stack empty";
inline constexpr const char* kCannotPop = "Stack0004e: Cannot pop empty stack";
inline constexpr const char* kInvalidToken = "Lexer0105e: Invalid token, Line %ld, Offset %ld, %s";
inline constexpr const char* kParseTableMissing = "Parser0109e: Table missing, required";
inline constexpr const char* kLexerMissing = "Parser0110e: Lexer missing, required";
inline constexpr const char* kErrorReadingTable = "Parser0111e: Error reading table, %s";
inline constexpr const char* kTableTooBig = "Parser0112e: Table too big";
inline constexpr const char* kParseFailed = "Parser0102e: Parse failed, invalid table";
inline constexpr const char* kReadPastEof = "Parser0103e: Attempted read past eof";
inline constexpr const char* kInvalidElementIndex = "Parser0108e: Invalid index on ElementFromxxx";
inline constexpr const char* kSyncErrNoToken = "Parser0105e: SyncErr failed, no valid token";
inline constexpr const char* kSyncErrEof = "Parser0106e: SyncErr failed, eof";
}  // namespace msg

}  // namespace morvane
