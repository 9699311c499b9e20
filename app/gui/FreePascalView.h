// What the window shows of a Free Pascal translation of the C editor's text: the
// Pascal editor's text with the C line of each of its lines, or the place of the
// first error in the C editor. In "Piece of code" mode the C text was wrapped as the
// body of `void test()` (as the classic translation wraps it), and the view is that
// routine's local declarations and statements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "freepascal/FreePascal.h"

namespace morvane {

struct FreePascalView {
  std::string pascalText;              // every line followed by CR LF, as the editor holds it
  std::vector<int> cLineOfPascalLine;  // index 0 is Pascal line 1; 0 for no C line
  std::string unitName;                // the unit's or program's name: its file is NAME.pas
  bool isProgram = false;
};

struct FreePascalErrorPlace {
  std::int32_t line = 0;    // the C editor's 1-based line; 0 when the error is not in its text
  std::int32_t column = 0;  // 1-based
  std::string message;      // FILE:LINE:COLUMN: error: MESSAGE
};

// The C text the translator reads for the editor's text.
std::string freePascalSource(const std::string& cText, bool fragmentMode);

FreePascalView viewOfUnit(const fpc::Unit& unit, bool fragmentMode);

// The place in the C editor of an error of the translation of `sourcePath`; in
// fragment mode columns on line 1 move back over the wrapper's opening.
FreePascalErrorPlace errorPlace(const fpc::Diagnostic& error, const std::string& sourcePath,
                                bool fragmentMode);

}  // namespace morvane
