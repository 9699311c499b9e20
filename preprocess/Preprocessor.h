// The C preprocessor step (--preprocess): the C text through GNU cpp, run as a
// program, so that macros, conditionals and the user's own included files are
// expanded. What the C library's headers declare or define never reaches the
// text: their lines are dropped and their macros are not expanded. Annotations
// that carry nothing for Pascal (__attribute__((...)), __extension__, inline,
// restrict and their GNU spellings, _Noreturn) are defined away, and GNU's other
// spellings of C words (__const, __volatile__, __signed__...) become them. One-constant
// macros of the user's files stay names and come back as MacroConstants. Every
// line of the result knows where it came from, for the error positions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "preprocess/MacroConstants.h"

namespace morvane {

struct PreprocessorSettings {
  std::vector<std::string> includeFolders;  // -I DIR, searched in order after sourceFolder
  std::vector<std::string> definitions;     // -D NAME or NAME=VALUE
  std::string sourceFolder;                 // the C text's folder, where cpp runs; empty: the current one
  std::string program = "cpp";              // the preprocessor to run, looked up on PATH
};

// Where a line of the preprocessed text comes from.
struct SourceLine {
  std::string file;           // empty: the C text itself; else an included file, as cpp found it
  std::int32_t line = 0;      // the line in that file
  std::int32_t textLine = 0;  // the line of the C text: the same line, or the #include that led to the file
  friend bool operator==(const SourceLine&, const SourceLine&) = default;
};

struct PreprocessedText {
  std::string text;                        // LF line ends, without line markers
  std::vector<SourceLine> lines;           // one per line of text
  std::vector<MacroConstant> constants;    // in the order of their #define lines
  std::vector<std::string> includedFiles;  // every file cpp read for the text but the text itself
};

// A diagnostic of cpp that stops the translation, at a place of the user's files.
class PreprocessorError : public std::runtime_error {
 public:
  PreprocessorError(const std::string& message, SourceLine place, std::int32_t column,
                    std::vector<std::string> includedFiles = {})
      : std::runtime_error(message),
        place_(std::move(place)),
        column_(column),
        includedFiles_(std::move(includedFiles)) {}
  const SourceLine& place() const noexcept { return place_; }
  std::int32_t column() const noexcept { return column_; }
  // The files cpp had read when it failed, as PreprocessedText::includedFiles.
  const std::vector<std::string>& includedFiles() const noexcept { return includedFiles_; }

 private:
  SourceLine place_;
  std::int32_t column_;
  std::vector<std::string> includedFiles_;
};

// cpp cannot be run; the message names the Debian package that brings it.
class PreprocessorMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs cpp twice: first only its directives (conditionals, #include, #define), then,
// with the C library's lines and the one-constant #define lines taken out, the
// macro expansion. PreprocessorError for an error at a place; PreprocessorMissing;
// std::runtime_error for any other failure.
PreprocessedText preprocess(std::string_view cText, const PreprocessorSettings& settings);

}  // namespace morvane
