// Positions in the preprocessed text taken back to the user's files: the line
// through the preprocessor's line origins, the column by lining up the tokens of the
// preprocessed line with those of the source line (cpp joins blanks and drops
// comments, so columns move even where no macro was expanded).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "preprocess/Preprocessor.h"

namespace morvane {

// The column in the source line that matches the column in the preprocessed line.
// Both lines are cut into tokens (identifier and number runs, string and character
// literals, single punctuation characters; blanks and comments skipped, a comment
// that the source line starts inside of too). While the tokens up to the column's
// token agree, the column keeps its distance from that token's start; where they
// first disagree (a macro was expanded there), the column is the start of the source
// token at that point. A column before every token stays as it is.
std::int32_t sourceColumn(std::string_view preprocessedLine, std::string_view sourceText,
                          std::int32_t sourceLine, std::int32_t column);

struct SourcePosition {
  std::string file;           // empty: the C text itself
  std::int32_t line = 0;      // in that file
  std::int32_t column = 0;    // in that file
  std::int32_t textLine = 0;  // the line of the C text (the #include line for another file)
};

// Reads an included file for the column mapping; an empty text when it cannot.
using SourceReader = std::function<std::string(const std::string& file)>;

// The position in the user's files of a line and column of the preprocessed text.
// A line past the last one continues the last line's file.
SourcePosition mapToSource(const PreprocessedText& preprocessed, std::string_view cText, std::int32_t line,
                           std::int32_t column, const SourceReader& readFile);

}  // namespace morvane
