// Harness 4: the user type file reader (the types window's Open) and the
// substitution of the rows into a C text.
//
// Input: the file text, then the C text, then the file text's length as a 16-bit
// number read from the end (more than there is: all of it is the file).
//
// Checked on every input:
// - the grid holds one row per pair of lines plus the empty last row, the cells being
//   the lines exactly (a line ends at CR LF, LF or a lone CR);
// - Save then Open then Save gives the same file text;
// - more than 256 named rows is UserTypeOverflow and leaves the table as it was;
// - otherwise the table holds the trimmed names, and the one-pass substitution gives
//   the text that one plain pass per entry, in entry order, gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzChecks.h"
#include "support/CText.h"
#include "usertypes/UserTypeFile.h"
#include "usertypes/UserTypes.h"

namespace {

using namespace morvane;
using morvane::fuzz::require;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

// One pass: every whole identifier run equal to the name becomes the word.
std::string replaceRuns(const std::string& text, const std::string& name, const std::string& word) {
  std::string result;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const bool identifier = isIdentifierChar(text[i]);
    while (i < text.size() && isIdentifierChar(text[i]) == identifier) ++i;
    const std::string run = text.substr(start, i - start);
    result += identifier && run == name ? word : run;
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto fileLength = in.ConsumeIntegral<std::uint16_t>();
  const std::string fileText = in.ConsumeBytesAsString(fileLength);
  const std::string cText = in.ConsumeRemainingBytesAsString();

  UserTypeGrid grid;
  grid.setCell(0, 0, "stale");  // Open cuts to one row, whose cells it overwrites
  grid.loadFileText(fileText);
  const std::vector<std::string> lines = linesOf(fileText);
  const std::size_t pairs = (lines.size() + 1) / 2;
  require(static_cast<std::size_t>(grid.rowCount()) == pairs + 1, "the grid has the wrong number of rows");
  for (std::size_t i = 0; i < pairs; ++i) {
    const UserTypeRow& row = grid.rows()[i];
    require(row.cName == lines[2 * i], "a C name is not its line");
    require(row.pascalName == (2 * i + 1 < lines.size() ? lines[2 * i + 1] : std::string()),
            "a Pascal name is not its line");
  }

  const std::string saved = grid.fileText();
  UserTypeGrid reopened;
  reopened.loadFileText(saved);
  require(reopened.fileText() == saved, "Save, Open, Save changed the file text");

  std::size_t named = 0;
  for (const UserTypeRow& row : grid.rows())
    if (!trimUserTypeCell(row.cName).empty()) ++named;

  UserTypeTable table;
  std::string substituted = cText;
  try {
    FillUserTypeTable(table, grid.rows());
    SubstituteUserTypes(substituted, table);
  } catch (const UserTypeOverflow&) {
    require(named > static_cast<std::size_t>(UserTypeTable::kCapacity), "an overflow of few rows");
    require(table.count() == 0 && substituted == cText, "an overflow changed the table or the text");
    return 0;
  }
  require(named <= static_cast<std::size_t>(UserTypeTable::kCapacity), "more than 256 rows were taken");
  require(static_cast<std::size_t>(table.count()) == named, "the table count is not the named rows");

  std::string expected = cText;
  std::int32_t n = 0;
  for (const UserTypeRow& row : grid.rows()) {
    const std::string cName = trimUserTypeCell(row.cName);
    if (cName.empty()) continue;
    ++n;
    const std::string pascalName = trimUserTypeCell(row.pascalName);
    require(table.cName(n) == cName, "an entry's C name is not the trimmed cell");
    require(table.pascalName(n) == (pascalName.empty() ? cName : pascalName),
            "an entry's Pascal name is not the trimmed cell or the C name");
    expected = replaceRuns(expected, cName, std::string(kUserTypeWord) + std::to_string(n));
  }
  require(substituted == expected, "the one-pass substitution differs from one pass per entry",
          "got:\n" + substituted + "\nexpected:\n" + expected);
  return 0;
}
