// SyntaxMemo's linked lines: a background marker of their own, under the line colours.
#include <algorithm>

#include "app/gui/SyntaxMemo.h"

namespace morvane {

QColor SyntaxMemo::linkColour(Language language) {
  // Pale enough that the highlighter's colours keep reading well on it.
  return language == Language::Pascal ? QColor(0xD2, 0xE6, 0xFF) : QColor(0xDA, 0xF2, 0xD4);
}

void SyntaxMemo::setLinkedLines(const std::vector<std::int32_t>& lines) {
  if (!linkMarkerDefined_) {
    markerDefine(Background, kLinkMarker);
    setMarkerBackgroundColor(linkColour(language_), kLinkMarker);
    linkMarkerDefined_ = true;
  }
  markerDeleteAll(kLinkMarker);
  linkedLines_.clear();
  const std::int32_t count = lineCount();
  for (const std::int32_t line : lines) {
    if (line < 1 || line > count) continue;
    markerAdd(line - 1, kLinkMarker);
    linkedLines_.push_back(line);
  }
  if (linkedLines_.empty()) return;
  const auto first = static_cast<int>(SendScintilla(SCI_GETFIRSTVISIBLELINE));
  const auto shown = static_cast<int>(SendScintilla(SCI_LINESONSCREEN));
  const bool visible = std::any_of(linkedLines_.begin(), linkedLines_.end(), [&](std::int32_t line) {
    return line - 1 >= first && line - 1 < first + std::max(shown, 1);
  });
  if (!visible) setFirstVisibleLine(std::max(0, linkedLines_.front() - 1 - shown / 3));
}

}  // namespace morvane
