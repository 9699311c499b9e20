// join() and the counted edits: the result's case markers are those of its pieces
// plus any that a junction between two pieces makes, each counted once.
#include "translate/PascalText.h"

#include <algorithm>
#include <cstring>

namespace morvane {
namespace {

constexpr std::size_t kMarkerLength = kCaseMarker.size();

std::uint32_t countMarkers(std::string_view bytes) {
  if (bytes.size() < kMarkerLength) return 0;  // most pieces: operators, names, numbers
  std::uint32_t count = 0;
  for (std::size_t at = bytes.find(kCaseMarker); at != std::string_view::npos;
       at = bytes.find(kCaseMarker, at + kMarkerLength))
    ++count;
  return count;
}

}  // namespace

Text textOf(std::string_view bytes) {
  Text text(bytes);
  text.setNote(0, countMarkers(bytes));
  return text;
}

Text literalText(std::string_view literal) {
  Text text = Text::borrowed(literal);
  text.setNote(0, countMarkers(literal));
  return text;
}

void dropFront(Text& text, std::size_t n) {
  // The markers that begin inside the dropped bytes go with them.
  const std::string_view head = text.view().substr(0, std::min(text.size(), n + kMarkerLength - 1));
  std::uint32_t lost = 0;
  for (std::size_t at = head.find(kCaseMarker); at != std::string_view::npos && at < n;
       at = head.find(kCaseMarker, at + kMarkerLength))
    ++lost;
  text.setNote(0, text.note(0) - lost);
  text.setNote(1, 0);
  text.dropFront(n);
}

void dropBack(Text& text, std::size_t n) {
  // The markers that end inside the dropped bytes go with them.
  const std::size_t keep = text.size() - n;
  const std::size_t from = keep >= kMarkerLength - 1 ? keep - (kMarkerLength - 1) : 0;
  const std::uint32_t lost = countMarkers(text.view().substr(from));
  text.setNote(0, text.note(0) - lost);
  text.setNote(1, 0);
  text.dropBack(n);
}

void setBack(Text& text, char c) {
  const std::size_t from = text.size() >= kMarkerLength ? text.size() - kMarkerLength : 0;
  const std::uint32_t before = countMarkers(text.view().substr(from));
  text.setBack(c);
  const std::uint32_t after = countMarkers(text.view().substr(from));
  text.setNote(0, text.note(0) - before + after);
  text.setNote(1, 0);
}

namespace detail {

Text joinPieces(Piece* pieces, std::size_t count) {
  std::size_t base = count;  // the largest child text, whose buffer is kept
  std::size_t total = 0;
  std::uint32_t markers = 0;
  for (std::size_t i = 0; i < count; ++i) {
    total += pieces[i].bytes.size();
    if (pieces[i].text != nullptr) {
      markers += pieces[i].text->note(0);
      if (base == count || pieces[i].bytes.size() > pieces[base].bytes.size()) base = i;
    } else {
      markers += countMarkers(pieces[i].bytes);
    }
  }

  Text result;
  if (base == count) {
    for (std::size_t i = 0; i < count; ++i) result.append(pieces[i].bytes);
  } else {
    result = std::move(*pieces[base].text);
    for (std::size_t i = base; i-- > 0;) result.prepend(pieces[i].bytes);
    for (std::size_t i = base + 1; i < count; ++i) result.append(pieces[i].bytes);
  }

  // Markers made across junctions: each is counted at the first junction inside it.
  // One that crosses junction j begins in the bytes just before j, with "{".
  const std::string_view bytes = result.view();
  std::size_t junction = 0;
  std::size_t countedUpTo = 0;  // end of the last marker counted
  for (std::size_t i = 0; i + 1 < count; ++i) {
    junction += pieces[i].bytes.size();
    if (junction == 0 || junction >= total) continue;
    const std::size_t from = junction >= kMarkerLength - 1 ? junction - (kMarkerLength - 1) : 0;
    if (std::memchr(bytes.data() + from, '{', junction - from) == nullptr) continue;
    const std::string_view window = bytes.substr(from, std::min(total - from, 2 * kMarkerLength - 2));
    for (std::size_t at = window.find(kCaseMarker); at != std::string_view::npos;
         at = window.find(kCaseMarker, at + 1)) {
      const std::size_t start = from + at;
      if (start < junction && start + kMarkerLength > junction && start >= countedUpTo) {
        ++markers;
        countedUpTo = start + kMarkerLength;
      }
    }
  }
  result.setNote(0, markers);
  result.setNote(1, 0);
  return result;
}

}  // namespace detail

}  // namespace morvane
