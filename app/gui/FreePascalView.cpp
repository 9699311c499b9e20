// FreePascalView: the unit's text as the Pascal editor holds it, the fragment's
// routine cut out of it, and errors placed in the C editor.
#include "app/gui/FreePascalView.h"

#include <string_view>

#include "app/core/EditorLines.h"
#include "app/core/Translator.h"

namespace morvane {

namespace {

// The wrapper's definition heading as the translator writes `void test()`; its
// forward declaration carries " forward;" and is not matched.
constexpr std::string_view kFragmentHeading = "procedure test;";
constexpr std::string_view kStatementIndent = "  ";

struct FragmentLines {
  std::size_t heading = 0;  // the routine's heading
  std::size_t begin = 0;    // its "begin"
  std::size_t end = 0;      // its "end;"
  bool found = false;
};

FragmentLines findFragment(const EditorLines& lines) {
  FragmentLines at;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != kFragmentHeading) continue;
    at.heading = i;
    std::size_t j = i + 1;
    while (j < lines.size() && lines[j] != "begin") ++j;
    at.begin = j;
    while (j < lines.size() && lines[j] != "end;") ++j;
    at.end = j;
    at.found = at.end < lines.size();
  }
  return at;
}

}  // namespace

std::string freePascalSource(const std::string& cText, bool fragmentMode) {
  if (!fragmentMode) return cText;
  std::string text;
  text.reserve(cText.size() + kFragmentOpening.size() + kFragmentClosing.size());
  text.append(kFragmentOpening).append(cText).append(kFragmentClosing);
  return text;
}

FreePascalView viewOfUnit(const fpc::Unit& unit, bool fragmentMode) {
  FreePascalView view;
  view.unitName = unit.name;
  view.isProgram = unit.isProgram;
  EditorLines lines = splitEditorLines(unit.text);
  std::vector<int> cLines = unit.cLineOfPascalLine;
  cLines.resize(lines.size(), 0);
  const FragmentLines fragment = fragmentMode ? findFragment(lines) : FragmentLines{};
  if (!fragment.found) {
    view.pascalText = joinEditorLines(lines);
    view.cLineOfPascalLine = std::move(cLines);
    return view;
  }
  // The local declarations as they stand, then the statements one level to the left.
  EditorLines shown;
  for (std::size_t i = fragment.heading + 1; i < fragment.end; ++i) {
    if (i == fragment.begin) continue;
    std::string line = std::move(lines[i]);
    if (i > fragment.begin && line.starts_with(kStatementIndent)) line.erase(0, kStatementIndent.size());
    shown.push_back(std::move(line));
    view.cLineOfPascalLine.push_back(cLines[i]);
  }
  view.pascalText = joinEditorLines(shown);
  return view;
}

FreePascalErrorPlace errorPlace(const fpc::Diagnostic& error, const std::string& sourcePath,
                                bool fragmentMode) {
  FreePascalErrorPlace place;
  fpc::Diagnostic shown = error;
  const auto opening = static_cast<int>(kFragmentOpening.size());
  if (fragmentMode && error.line == 1) shown.column = error.column > opening ? error.column - opening : 1;
  place.message = fpc::formatDiagnostic(shown);
  if (error.file != sourcePath || error.line <= 0) return place;
  place.line = shown.line;
  place.column = shown.column;
  return place;
}

}  // namespace morvane
