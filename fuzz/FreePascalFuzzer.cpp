// Harness 5: the Free Pascal target on arbitrary bytes taken as one C file, through
// the translator's library itself (the programs reach it through the module).
//
// Input: the C text, all of it.
//
// Checked on every input:
// - the result holds units or errors, never neither and never both: one unit for the
//   one file when there is no error, none when there is one;
// - every error has a message, and a place that is none (line 0) or a line and a
//   column from 1 on;
// - a unit has a name and a C line for each of its Pascal lines, each a line of the
//   file or 0;
// - the progress callback gets percentages from 0 to 100;
// - the same request again gives the same result.
#include <cstdint>
#include <string>
#include <vector>

#include "freepascal/FreePascal.h"
#include "fuzz/FuzzChecks.h"

namespace {

using namespace morvane;
using morvane::fuzz::require;

std::size_t lineCount(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

std::string describe(const fpc::Result& result) {
  std::string text;
  for (const fpc::Diagnostic& diagnostic : result.errors) text += fpc::formatDiagnostic(diagnostic) + "\n";
  for (const fpc::Unit& unit : result.units) {
    text +=
        (unit.isProgram ? "program " : "unit ") + unit.name + " from " + unit.sourcePath + "\n" + unit.text;
    for (const int line : unit.cLineOfPascalLine) text += std::to_string(line) + " ";
    text += "\n";
  }
  return text;
}

void checkResult(const fpc::Result& result, const std::string& cText) {
  require(result.units.empty() != result.errors.empty(), "units and errors: not exactly one of them",
          describe(result));
  for (const fpc::Diagnostic& diagnostic : result.errors) {
    require(!diagnostic.message.empty(), "an error without a message", fpc::formatDiagnostic(diagnostic));
    require(diagnostic.line == 0 || (diagnostic.line > 0 && diagnostic.column > 0),
            "an error at an impossible place", fpc::formatDiagnostic(diagnostic));
  }
  if (!result.ok()) return;
  require(result.units.size() == 1, "not one unit for the one file", describe(result));
  const fpc::Unit& unit = result.units.front();
  require(!unit.name.empty(), "a unit without a name");
  require(unit.cLineOfPascalLine.size() == lineCount(unit.text), "not one C line per Pascal line",
          describe(result));
  const int cLines = static_cast<int>(lineCount(cText));
  for (const int line : unit.cLineOfPascalLine)
    require(line >= 0 && line <= cLines, "a Pascal line from past the C file", std::to_string(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<fpc::SourceFile> files{
      {"fuzz.c", std::string(reinterpret_cast<const char*>(data), size), "fuzz"}};
  fpc::Options options;
  bool percentInRange = true;
  options.progress = [&percentInRange](int percent) {
    percentInRange = percentInRange && percent >= 0 && percent <= 100;
    return true;
  };

  const fpc::Result result = fpc::translate(files, options);
  checkResult(result, files.front().text);
  require(percentInRange, "a progress percentage outside 0..100");
  require(describe(fpc::translate(files, options)) == describe(result),
          "the same request gave another result");
  return 0;
}
