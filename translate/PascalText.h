// How the reduce actions build their texts: join() writes literal pieces, token
// texts and the children's texts (moved in) in order into the buffer of the largest
// child, so that wrapping or prefixing a large text costs only the small pieces.
//
// Two notes travel with every text (support/Text.h): note 0 counts the case markers
// "{case}" in it, kept exact through every join and edit below, so that a case
// label can ask whether its statement holds one without searching it; note 1 is
// free for an action to remember an offset in the text for the next action (the
// array dimensions use it), 0 meaning none.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "support/Text.h"

namespace morvane {

inline constexpr std::string_view kCaseMarker = "{case}";

// A copy of the bytes (a token's text), its case markers counted.
Text textOf(std::string_view bytes);
// A literal of the program, borrowed, its case markers counted.
Text literalText(std::string_view literal);

// Whether the text holds a case marker anywhere.
inline bool holdsCaseMarker(const Text& text) noexcept { return text.note(0) != 0; }

// Edits at the ends that keep the count of case markers (and forget the offset note).
void dropFront(Text& text, std::size_t n);
void dropBack(Text& text, std::size_t n);
void setBack(Text& text, char c);

// The offset an action remembered in the text (note 1), if any.
inline bool hasOffsetNote(const Text& text) noexcept { return text.note(1) != 0; }
inline std::size_t offsetNote(const Text& text) noexcept { return text.note(1) - 1; }
inline void setOffsetNote(Text& text, std::size_t offset) noexcept {
  text.setNote(1, static_cast<std::uint32_t>(offset + 1));
}

namespace detail {

// One piece of a join: a child's text (moved from) or bytes.
struct Piece {
  Text* text = nullptr;
  std::string_view bytes;
};

inline Piece piece(Text& text) noexcept { return {&text, text.view()}; }
inline Piece piece(Text&& text) noexcept { return {&text, text.view()}; }
inline Piece piece(std::string_view bytes) noexcept { return {nullptr, bytes}; }
inline Piece piece(const char* bytes) noexcept { return {nullptr, std::string_view(bytes)}; }

Text joinPieces(Piece* pieces, std::size_t count);

}  // namespace detail

// The pieces in order: Text rvalues (children's texts, given up) and bytes. Case
// markers that the pieces only make together (across a junction) are counted too.
template <class... Pieces>
Text join(Pieces&&... pieces) {
  static_assert(((std::is_rvalue_reference_v<Pieces&&> || !std::is_same_v<std::decay_t<Pieces>, Text>)&&...),
                "a child's text joins as an rvalue: it is given up");
  std::array<detail::Piece, sizeof...(Pieces)> list{detail::piece(std::forward<Pieces>(pieces))...};
  return detail::joinPieces(list.data(), list.size());
}

}  // namespace morvane
