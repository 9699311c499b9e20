// StatementPlacement: where the statements of a classic translation stand in the
// Pascal text of their top-level declaration. A statement's text is what its
// reduction built; the enclosing actions join it in unchanged, or cut a few bytes
// off an end (the then-part before an else loses its ";" CRLF, a switch body its
// "Begin" CRLF "end;", a case label the "end;" CRLF of the label it holds), and no
// record says where it went. So it is looked for, and placed only at a verbatim
// copy that a search from the start of the text and one from its end agree on.
// Each search takes the statements in C order (the backward one from the last),
// and looks for each one past the copies of the statements it placed before it and
// inside the copy of the innermost placed statement around it. A statement whose
// text was cut and turns up elsewhere (a then-part whose text the else-part
// repeats, a for loop's body that its step repeats) is found by one search only,
// or at two places: it is not placed, never placed wrongly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace morvane {

// The trace keeps and places statements up to this size only: its copies of their
// texts stay linear in the input however deep the nesting (the inner statements of
// a longer one are still placed).
inline constexpr std::size_t kLongestPlacedStatement = 4096;
// How far a search looks past the start of its bounds, beyond the statement's size.
// It looks further only over bytes that no longer search of its own has covered, or
// where the search before it found the statement (and no copy comes within this
// reach before that place): each statement costs its size and this reach, and the
// longer searches the declaration's size.
inline constexpr std::size_t kStatementSearchReach = 1024;

struct StatementText {
  // The ordinals of its first and last C tokens: statements nest as these do.
  std::int64_t firstToken = 0;
  std::int64_t lastToken = 0;
  std::string_view text;
};

inline constexpr std::size_t kNotPlaced = static_cast<std::size_t>(-1);

// The offset of each statement's text in `declaration`, or kNotPlaced; the
// statements in any order.
std::vector<std::size_t> placeStatements(std::string_view declaration,
                                         std::span<const StatementText> statements);

}  // namespace morvane
