// LineLinks: the lookups both ways, and the editors' line numbers of text offsets.
#include "app/gui/LineLinks.h"

#include <algorithm>

namespace morvane {

namespace {

void addRange(std::vector<std::int32_t>& lines, std::int32_t first, std::int32_t last) {
  for (std::int32_t line = first; line <= last; ++line) lines.push_back(line);
}

std::vector<std::int32_t> sortedUnique(std::vector<std::int32_t> lines) {
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

}  // namespace

LineLinks LineLinks::fromCLines(const std::vector<int>& cLineOfPascalLine) {
  std::vector<LineLink> links;
  for (std::size_t index = 0; index < cLineOfPascalLine.size(); ++index) {
    const std::int32_t cLine = cLineOfPascalLine[index];
    const auto pascalLine = static_cast<std::int32_t>(index + 1);
    if (cLine <= 0) continue;
    if (!links.empty() && links.back().cFirst == cLine && links.back().pascalLast == pascalLine - 1) {
      links.back().pascalLast = pascalLine;
    } else {
      links.push_back({cLine, cLine, pascalLine, pascalLine});
    }
  }
  return LineLinks(std::move(links));
}

std::vector<std::int32_t> LineLinks::pascalLinesOf(std::int32_t cLine) const {
  std::vector<std::int32_t> lines;
  for (const LineLink& link : links_)
    if (link.cFirst <= cLine && cLine <= link.cLast) addRange(lines, link.pascalFirst, link.pascalLast);
  return sortedUnique(std::move(lines));
}

std::vector<std::int32_t> LineLinks::cLinesOf(std::int32_t pascalLine) const {
  std::vector<std::int32_t> lines;
  for (const LineLink& link : links_)
    if (link.pascalFirst <= pascalLine && pascalLine <= link.pascalLast)
      addRange(lines, link.cFirst, link.cLast);
  return sortedUnique(std::move(lines));
}

std::vector<std::int32_t> editorLinesAt(std::string_view text, const std::vector<std::size_t>& offsets) {
  std::vector<std::int32_t> lines;
  lines.reserve(offsets.size());
  std::int32_t line = 1;
  std::size_t position = 0;
  for (const std::size_t offset : offsets) {
    const std::size_t end = std::min(offset, text.size());
    for (; position < end; ++position) {
      const char c = text[position];
      // A CR followed by LF ends one line, at the LF.
      if (c == '\n' || (c == '\r' && (position + 1 >= text.size() || text[position + 1] != '\n'))) ++line;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace morvane
