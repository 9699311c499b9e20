// The editors' line lists, as the Pascal and C editors hold them: a text is split
// at CR LF, LF or a lone CR; a final line break ends the last line and starts no
// new one. The editor's text is every line followed by CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

using EditorLines = std::vector<std::string>;

EditorLines splitEditorLines(std::string_view text);
// splitEditorLines(text).size(), without building the lines.
std::size_t countEditorLines(std::string_view text);
std::string joinEditorLines(const EditorLines& lines);
// joinEditorLines(splitEditorLines(text)) with the lines [first, count - dropLast)
// only, in one pass: the editor's text of `text`.
std::string editorText(std::string_view text, std::size_t first = 0, std::size_t dropLast = 0);

}  // namespace morvane
