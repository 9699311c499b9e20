// LineLinks: which Pascal lines came from which C lines, both ways. A link ties a
// range of C lines to a range of Pascal lines (1-based, inclusive): the Free Pascal
// output links every Pascal line to its one C line, the classic output each
// top-level declaration's lines to its Pascal text and, inside it, the statements
// whose text it holds unchanged. The window asks for the lines on the other side of
// the caret's line and gives them a soft background.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace morvane {

struct LineLink {
  std::int32_t cFirst = 0;
  std::int32_t cLast = 0;
  std::int32_t pascalFirst = 0;
  std::int32_t pascalLast = 0;
};

class LineLinks {
 public:
  LineLinks() = default;
  explicit LineLinks(std::vector<LineLink> links) : links_(std::move(links)) {}

  // One link per run of Pascal lines from the same C line; index 0 is Pascal line 1,
  // and a C line of 0 (a line that no C line made) links nothing.
  static LineLinks fromCLines(const std::vector<int>& cLineOfPascalLine);

  bool empty() const noexcept { return links_.empty(); }
  const std::vector<LineLink>& links() const noexcept { return links_; }
  // The Pascal lines that came from a C line, and the C lines a Pascal line came from,
  // in ascending order without repeats. Of links that nest (a statement in a
  // function), the narrowest on the asking side answer: those with the fewest lines
  // there that hold the line; links as narrow as each other answer together.
  std::vector<std::int32_t> pascalLinesOf(std::int32_t cLine) const;
  std::vector<std::int32_t> cLinesOf(std::int32_t pascalLine) const;

 private:
  std::vector<LineLink> links_;
};

// The 1-based editor line of each byte offset in `offsets` (in any order) of a text,
// counting line breaks as the editors do (CR LF, LF or a lone CR end a line).
std::vector<std::int32_t> editorLinesAt(std::string_view text, const std::vector<std::size_t>& offsets);

}  // namespace morvane
