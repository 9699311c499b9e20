// The editors' line lists: splitting a text the way the editors count lines, and
// joining lines back into the CR LF text they hold.
#include "app/core/EditorLines.h"

#include <algorithm>
#include <cstring>

namespace morvane {

namespace {

// The line breaks of a text, found with memchr: the next CR and the next LF are each
// looked up once and remembered, so the text is read once for each.
class LineBreaks {
 public:
  explicit LineBreaks(std::string_view text) noexcept : text_(text), cr_(find('\r', 0)), lf_(find('\n', 0)) {}

  // The next line break at or after `from` and the position after it (CR LF is one
  // break); false when there is none.
  bool next(std::size_t from, std::size_t& at, std::size_t& after) noexcept {
    if (cr_ < from) cr_ = find('\r', from);
    if (lf_ < from) lf_ = find('\n', from);
    at = std::min(cr_, lf_);
    if (at == std::string_view::npos) return false;
    after = at + (at == cr_ && lf_ == at + 1 ? 2 : 1);
    return true;
  }

 private:
  std::size_t find(char c, std::size_t from) const noexcept {
    if (from >= text_.size()) return std::string_view::npos;
    const void* found = std::memchr(text_.data() + from, c, text_.size() - from);
    return found != nullptr ? static_cast<const char*>(found) - text_.data() : std::string_view::npos;
  }

  std::string_view text_;
  std::size_t cr_;
  std::size_t lf_;
};

// Calls line(content) for every line of the text, as the editors split it.
template <class Line>
void forEachLine(std::string_view text, Line line) {
  LineBreaks breaks(text);
  std::size_t start = 0, at = 0, after = 0;
  while (breaks.next(start, at, after)) {
    if (!line(text.substr(start, at - start))) return;
    start = after;
  }
  if (start < text.size()) line(text.substr(start));
}

}  // namespace

EditorLines splitEditorLines(std::string_view text) {
  EditorLines lines;
  forEachLine(text, [&](std::string_view content) {
    lines.emplace_back(content);
    return true;
  });
  return lines;
}

std::size_t countEditorLines(std::string_view text) {
  std::size_t count = 0;
  forEachLine(text, [&](std::string_view) {
    ++count;
    return true;
  });
  return count;
}

std::string joinEditorLines(const EditorLines& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string editorText(std::string_view text, std::size_t first, std::size_t dropLast) {
  const std::size_t end = dropLast == 0 ? std::string_view::npos : [&] {
    const std::size_t count = countEditorLines(text);
    return count > dropLast ? count - dropLast : 0;
  }();
  std::string result;
  if (first >= end) return result;
  result.reserve(text.size() + 2);
  std::size_t line = 0;
  forEachLine(text, [&](std::string_view content) {
    if (line >= end) return false;
    if (line++ >= first) {
      result += content;
      result += "\r\n";
    }
    return true;
  });
  return result;
}

}  // namespace morvane
