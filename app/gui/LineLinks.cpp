// LineLinks: the lookups both ways, and the editors' line numbers of text offsets.
#include "app/gui/LineLinks.h"

#include <algorithm>
#include <limits>
#include <numeric>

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

using Bound = std::int32_t LineLink::*;

// The other side's lines of the links that hold `line` on this side with the fewest
// lines there: a line inside a statement inside a function is the statement's.
std::vector<std::int32_t> narrowestAcross(const std::vector<LineLink>& links, std::int32_t line, Bound first,
                                          Bound last, Bound otherFirst, Bound otherLast) {
  const auto holds = [&](const LineLink& link) { return link.*first <= line && line <= link.*last; };
  std::int32_t narrowest = std::numeric_limits<std::int32_t>::max();
  for (const LineLink& link : links)
    if (holds(link)) narrowest = std::min(narrowest, link.*last - link.*first);
  std::vector<std::int32_t> lines;
  for (const LineLink& link : links)
    if (holds(link) && link.*last - link.*first == narrowest)
      addRange(lines, link.*otherFirst, link.*otherLast);
  return sortedUnique(std::move(lines));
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
  return narrowestAcross(links_, cLine, &LineLink::cFirst, &LineLink::cLast, &LineLink::pascalFirst,
                         &LineLink::pascalLast);
}

std::vector<std::int32_t> LineLinks::cLinesOf(std::int32_t pascalLine) const {
  return narrowestAcross(links_, pascalLine, &LineLink::pascalFirst, &LineLink::pascalLast, &LineLink::cFirst,
                         &LineLink::cLast);
}

std::vector<std::int32_t> editorLinesAt(std::string_view text, const std::vector<std::size_t>& offsets) {
  // One pass over the text, through the offsets in ascending order.
  std::vector<std::size_t> order(offsets.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return offsets[a] < offsets[b]; });
  std::vector<std::int32_t> lines(offsets.size());
  std::int32_t line = 1;
  std::size_t position = 0;
  for (const std::size_t index : order) {
    const std::size_t end = std::min(offsets[index], text.size());
    for (; position < end; ++position) {
      const char c = text[position];
      // A CR followed by LF ends one line, at the LF.
      if (c == '\n' || (c == '\r' && (position + 1 >= text.size() || text[position + 1] != '\n'))) ++line;
    }
    lines[index] = line;
  }
  return lines;
}

}  // namespace morvane
