// StatementPlacement: the searches and their agreement. The backward search is the
// forward one over the mirror image: the text and every statement's text read from
// their ends, the token ordinals negated.
#include "app/gui/StatementPlacement.h"

#include <algorithm>

namespace morvane {

namespace {

// The bytes of a text read forward, or backward from its end.
template <bool kBackward>
struct Reading {
  std::string_view bytes;
  char operator[](std::size_t i) const noexcept { return kBackward ? bytes[bytes.size() - 1 - i] : bytes[i]; }
  std::size_t size() const noexcept { return bytes.size(); }
  // The offset in `bytes` of the piece of `size` that starts at i as read.
  std::size_t offsetOf(std::size_t i, std::size_t size) const noexcept {
    return kBackward ? bytes.size() - i - size : i;
  }
  // The first i in [from, to) as read where c stands, or `to`.
  std::size_t next(char c, std::size_t from, std::size_t to) const noexcept {
    const std::string_view window = bytes.substr(offsetOf(from, to - from), to - from);
    const std::size_t at = kBackward ? window.rfind(c) : window.find(c);
    if (at == std::string_view::npos) return to;
    return from + (kBackward ? window.size() - 1 - at : at);
  }
};

// The first copy of `pattern` that lies whole in [from, to) of the text, both read
// the same way; its start as read, or kNotPlaced. Knuth-Morris-Pratt: it costs the
// window and the pattern, whatever their bytes.
template <bool kBackward>
std::size_t firstCopy(Reading<kBackward> text, Reading<kBackward> pattern, std::size_t from, std::size_t to,
                      std::vector<std::size_t>& failure) {
  const std::size_t size = pattern.size();
  if (size == 0 || to < from || to - from < size) return kNotPlaced;
  // Statements in a list stand side by side: most copies start where the search does.
  if (text.bytes.substr(text.offsetOf(from, size), size) == pattern.bytes) return from;
  failure.assign(size, 0);
  for (std::size_t i = 1, matched = 0; i < size; ++i) {
    while (matched > 0 && pattern[i] != pattern[matched]) matched = failure[matched - 1];
    if (pattern[i] == pattern[matched]) ++matched;
    failure[i] = matched;
  }
  std::size_t matched = 0;
  for (std::size_t i = from; i < to; ++i) {
    // Between copies, on to the next byte that can start one.
    if (matched == 0 && (i = text.next(pattern[0], i, to)) == to) break;
    const char c = text[i];
    while (matched > 0 && c != pattern[matched]) matched = failure[matched - 1];
    if (c == pattern[matched]) ++matched;
    if (matched == size) return i + 1 - size;
  }
  return kNotPlaced;
}

struct Span {
  std::int64_t first = 0;
  std::int64_t last = 0;
  bool holds(const Span& inner) const noexcept { return first <= inner.first && inner.last <= last; }
};

// A statement placed by the search under way, in the read text's positions.
struct Placed {
  Span tokens;
  std::size_t start = 0;
  std::size_t end = 0;
};

// One search: the statements by first token (the enclosing one before the inner
// ones), each looked for after the statements placed before it and inside the
// innermost placed one that encloses it: first within kStatementSearchReach beyond
// its size; then, if no long search has covered those bytes yet, as far as it may;
// then at the other search's place for it (`hints`, offsets in the declaration),
// taken when no copy comes before it within kStatementSearchReach. With
// `onlyHinted`, the statements without a hint are not looked for. The offsets of
// the statements' copies in the declaration, or kNotPlaced.
template <bool kBackward>
std::vector<std::size_t> search(std::string_view declaration, std::span<const StatementText> statements,
                                const std::vector<std::size_t>& hints, bool onlyHinted) {
  const auto tokensOf = [](const StatementText& statement) {
    return kBackward ? Span{-statement.lastToken, -statement.firstToken}
                     : Span{statement.firstToken, statement.lastToken};
  };
  std::vector<std::size_t> order;
  order.reserve(statements.size());
  for (std::size_t i = 0; i < statements.size(); ++i)
    if (!onlyHinted || hints[i] != kNotPlaced) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Span x = tokensOf(statements[a]);
    const Span y = tokensOf(statements[b]);
    return x.first != y.first ? x.first < y.first : x.last > y.last;
  });

  const Reading<kBackward> text{declaration};
  std::vector<std::size_t> offsets(statements.size(), kNotPlaced);
  std::vector<Placed> enclosing;  // placed, each inside the one before it
  std::vector<std::size_t> failure;
  std::size_t pastBefore = 0;  // the end of the placed statements before the current one
  std::size_t searched = 0;    // where the long searches so far have reached
  for (const std::size_t index : order) {
    const Span tokens = tokensOf(statements[index]);
    const Reading<kBackward> pattern{statements[index].text};
    const std::size_t size = pattern.size();
    while (!enclosing.empty() && !enclosing.back().tokens.holds(tokens)) {
      pastBefore = std::max(pastBefore, enclosing.back().end);
      enclosing.pop_back();
    }
    const std::size_t from = std::max(pastBefore, enclosing.empty() ? 0 : enclosing.back().start);
    const std::size_t to = enclosing.empty() ? text.size() : enclosing.back().end;
    if (to < from || to - from < size) continue;
    const std::size_t near = from + std::min(to - from, size + kStatementSearchReach);
    std::size_t start = firstCopy(text, pattern, from, near, failure);
    if (start == kNotPlaced && near < to && from >= searched) {
      start = firstCopy(text, pattern, from, to, failure);
      searched = start == kNotPlaced ? to : start + size;
    }
    if (start == kNotPlaced && !hints.empty() && hints[index] != kNotPlaced) {
      const std::size_t hint = text.offsetOf(hints[index], size);  // the same both ways
      const std::size_t lookFrom = std::max(from, hint - std::min(hint, kStatementSearchReach));
      if (hint >= from && hint + size <= to &&
          firstCopy(text, pattern, lookFrom, hint + size, failure) == hint)
        start = hint;
    }
    if (start == kNotPlaced) continue;
    offsets[index] = text.offsetOf(start, size);
    enclosing.push_back({tokens, start, start + size});
  }
  return offsets;
}

}  // namespace

std::vector<std::size_t> placeStatements(std::string_view declaration,
                                         std::span<const StatementText> statements) {
  // The backward search takes the forward one's places as hints, so that a statement
  // past the reach of its bounds that the forward search found is still found; the
  // second forward search takes the backward one's and looks for those only: what it
  // does not confirm is not placed.
  const std::vector<std::size_t> none;
  const std::vector<std::size_t> first = search<false>(declaration, statements, none, false);
  const std::vector<std::size_t> backward = search<true>(declaration, statements, first, false);
  std::vector<std::size_t> offsets = search<false>(declaration, statements, backward, true);
  for (std::size_t i = 0; i < offsets.size(); ++i)
    if (offsets[i] != backward[i]) offsets[i] = kNotPlaced;
  return offsets;
}

}  // namespace morvane
