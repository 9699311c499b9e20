// What every harness checks besides "no crash": an engine failure is an EngineError
// with one of the listed codes and that code's message; after a run no lexeme and
// no parser stack element is left alive. A broken property prints why and aborts,
// which libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/EngineError.h"
#include "lexer/Lexeme.h"
#include "parser/ParseStackElement.h"

namespace morvane::fuzz {

[[noreturn]] inline void broken(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "\nPROPERTY BROKEN: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) broken(what, detail);
}

// The message format of each listed code (nullptr: the code is not listed).
inline const char* formatOfCode(std::uint8_t value) {
  switch (value) {
    case code::kErrorOpeningFile:
      return msg::kErrorOpeningFile;
    case code::kOutOfMemory:
      return msg::kOutOfMemory;
    case code::kInvalidLexTable:
      return msg::kInvalidLexTable;
    case code::kTableOrConsumerMissing:
      return msg::kTableOrConsumerMissing;
    case code::kInvalidListIndex:
      return msg::kInvalidListIndex;
    case code::kNoTop:
      return msg::kNoTop;
    case code::kCannotPop:
      return msg::kCannotPop;
    case code::kInvalidToken:
      return msg::kInvalidToken;
    case code::kParseTableMissing:
      return msg::kParseTableMissing;
    case code::kLexerMissing:
      return msg::kLexerMissing;
    case code::kErrorReadingTable:
      return msg::kErrorReadingTable;
    case code::kTableTooBig:
      return msg::kTableTooBig;
    case code::kParseFailed:
      return msg::kParseFailed;
    case code::kReadPastEof:
      return msg::kReadPastEof;
    case code::kInvalidElementIndex:
      return msg::kInvalidElementIndex;
    case code::kSyncErrNoToken:
      return msg::kSyncErrNoToken;
    case code::kSyncErrEof:
      return msg::kSyncErrEof;
    default:
      return nullptr;
  }
}

// The code is listed, the message is that code's (its text up to the first
// argument), and the message is within the engine's length.
inline void checkEngineFailure(std::uint8_t value, std::string_view message) {
  const char* format = formatOfCode(value);
  require(format != nullptr, "an engine error with an unlisted code", std::to_string(value));
  const std::string_view fixed(format, std::string_view(format).find('%') == std::string_view::npos
                                           ? std::string_view(format).size()
                                           : std::string_view(format).find('%'));
  require(message.substr(0, fixed.size()) == fixed, "an engine error whose message is not its code's",
          "code " + std::to_string(value) + ": " + std::string(message));
  require(message.size() <= EngineError::kMaxMessageLength, "an engine message longer than 255 characters");
}

// As above, and the code is one that this stage raises.
inline void checkEngineFailure(const EngineError& error, std::initializer_list<std::uint8_t> stageCodes) {
  checkEngineFailure(error.code(), error.what());
  bool expected = false;
  for (const std::uint8_t value : stageCodes) expected = expected || value == error.code();
  require(expected, "an engine error this stage does not raise", error.what());
}

// Nothing that a run made is still alive after it.
inline void checkNothingAlive(std::string_view after) {
  if (Lexeme::liveCount() != 0 || ParseStackElement::liveCount() != 0) {
    broken("objects left alive", std::string(after) + ": " + std::to_string(Lexeme::liveCount()) +
                                     " lexemes, " + std::to_string(ParseStackElement::liveCount()) +
                                     " stack elements");
  }
}

}  // namespace morvane::fuzz
