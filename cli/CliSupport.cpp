// Input reading, escaping and the error lines shared by morvane-cli's commands.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "cli/Cli.h"
#include "support/FileIO.h"
#include "usertypes/UserTypeFile.h"

namespace morvane::cli {

// A named file is read by readFileBytes; any exception it raises comes back as IoError with the
// same message, so the caller exits with 2. "-" reads standard input in chunks of 64 KiB.
std::string readInput(const std::string& file) {
  if (file != "-") {
    try {
      return readFileBytes(file);
    } catch (const std::exception& e) {
      throw IoError(e.what());
    }
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A read cut short by a signal is retried.
      if (errno == EINTR) continue;
      throw IoError(std::string("cannot read standard input: ") + std::strerror(errno));
    }
    // The size limit is checked before appending, so the text from standard input never grows past
    // kMaxReadSize bytes.
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxReadSize)
      throw IoError("cannot read standard input: more than " + std::to_string(kMaxReadSize) + " bytes");
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

UserTypeRows readUserTypes(const std::string& typesFile) {
  // An empty name means no types file: no rows, and nothing is read. "-" would read the types from
  // standard input.
  if (typesFile.empty()) return {};
  UserTypeGrid grid;
  grid.loadFileText(readInput(typesFile));
  return grid.rows();
}

TranslationRequest translationRequest(const Options& options, const std::string& file,
                                      const UserTypeRows& userTypes) {
  TranslationRequest request;
  request.cText = readInput(file);
  request.fragmentMode = options.fragment;
  request.userTypes = userTypes;
  request.typedefNames = options.typedefNames;
  request.preprocess = options.preprocess;
  request.includeFolders = options.includeFolders;
  request.definitions = options.definitions;
  request.standardTypes = options.standardTypes;
  // The folder part of the input's path. For a bare name such as prog.c it is the empty string;
  // for standard input the field keeps its default.
  if (file != "-") request.sourceFolder = std::filesystem::path(file).parent_path().string();
  return request;
}

void printResultError(const std::string& file, const TranslationResult& result) {
  // A non-empty result.file means the error lies inside an included file, so that file and its own
  // line and offset are printed instead.
  if (result.file.empty())
    printEngineError(file, result.line, result.offset, result.message);
  else
    printEngineError(result.file, result.fileLine, result.fileOffset, result.message);
  if (result.note) {
    const SyntaxNote& note = *result.note;
    // The note gives a column rather than an offset, and names the input when the note carries no
    // file of its own.
    std::cerr << (note.file.empty() ? file : note.file) << ":" << note.line << ":" << note.column
              << ": note: " << noteText(note) << std::endl;
  }
}

int reportOutcome(const std::string& file, const TranslationResult& result) {
  // Only Clean returns kExitOk; every other status prints one error line and falls through to
  // kExitTranslationError.
  switch (result.status) {
    case TranslationStatus::Clean:
      return kExitOk;
    case TranslationStatus::Stopped:
      printError(file, "the parse stopped before the end of the text");
      break;
    case TranslationStatus::EngineError:
      printResultError(file, result);
      break;
    case TranslationStatus::OtherError:
      printError(file, result.message);
      break;
  }
  return kExitTranslationError;
}

std::string escapeText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  // The input's size is only a lower bound, since each escape writes two or four bytes. For
  // example, byte 0x1B becomes \x1B: the high nibble 1 and the low nibble B index kHex.
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        if (byte < 32 || byte > 126) {
          escaped += "\\x";
          escaped += kHex[byte >> 4];
          escaped += kHex[byte & 15];
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

void printEngineError(const std::string& file, std::int32_t line, std::int32_t offset,
                      const std::string& message) {
  std::fflush(stdout);  // what was printed before the failure comes first on a shared terminal
  std::cerr << file << ":" << line << ":" << offset << ": error: " << message << std::endl;
}

void printError(const std::string& file, const std::string& message) {
  // Flushed for the same reason as in printEngineError.
  std::fflush(stdout);
  std::cerr << file << ": error: " << message << std::endl;
}

}  // namespace morvane::cli
