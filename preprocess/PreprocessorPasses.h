// The text of the two cpp runs of preprocess(): what lies between them and after
// them, apart from running cpp, so that it can be tested on cpp's output forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "preprocess/MacroConstants.h"
#include "preprocess/Preprocessor.h"

namespace morvane {

namespace preprocessing {

// A line marker "# LINE "FILE" FLAGS...": false for any other line.
struct LineMarker {
  std::int32_t line = 0;
  std::string file;
  bool systemHeader = false;  // flag 3
};
bool parseLineMarker(std::string_view line, LineMarker& marker);

// The output of the directives pass made ready for the expansion pass: the lines of
// the C library's headers dropped, and the #define lines of the one-constant macros
// of the user's files emptied; those macros are returned in file order. A name that
// is defined twice, undefined or also defined on the command line stays a macro.
// `includedFiles`, when given, receives every file that the line markers name apart
// from the C text itself and cpp's own (the C library's headers too), once each.
std::string keepUserText(std::string_view directivesOutput, std::vector<MacroConstant>& constants,
                         std::vector<std::string>* includedFiles = nullptr);

// Puts back the C literal of a string constant where its name stands next to a
// string literal or to another such name ("v" VERSION "\n"), which C joins into one.
void expandJoinedStrings(std::string& text, const std::vector<MacroConstant>& constants);

// The lexer's integer constants take one L at most: a long long suffix (LL, ULL,
// LLU, in either case) loses one L, and a space after the constant keeps the
// columns. The Pascal constant is the same either way: it carries no suffix. String
// and character literals and comments are left alone.
void shortenLongLongSuffixes(std::string& text);

// The expansion pass's output as the lexer's text, with the origin of every line.
PreprocessedText collectText(std::string_view expandedOutput);

// The first error of cpp's standard error, as a PreprocessorError; a
// std::runtime_error when it names no place.
[[noreturn]] void raiseDiagnostic(std::string_view errors);

}  // namespace preprocessing

}  // namespace morvane
