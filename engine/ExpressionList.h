// LexExpressionList: one expression list, an automaton (DFA) over characters or, inside
// a parse table, over token numbers, with the two lookups the engines make in it. A
// lexer table is made of such lists; a parse table embeds them to resolve conflicts
// by reading further tokens. The block format is engine/ExpressionListFormat.h.
//
// Loading checks every count and offset against the block: a malformed block raises
// EngineError code 4 ("name (reason)") and nothing outside it is ever read. Each state
// has a row of its own: rows that are shared, overlap one another or overlap the
// header, final records or row index are refused, which keeps the loading work
// proportional to the block.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ExpressionListFormat.h"

namespace morvane {

// One state's final record (the 16 reserved bytes are not kept).
struct LexFinalRecord {
  std::int32_t token = 0;      // token delivered; in parse-table automata a state or production
  std::int32_t listIndex = 0;  // list to push or switch to
  std::uint32_t flags = 0;
};

// One expression list: a DFA over characters (0..255 and the start marker -1) or,
// inside a parse table, over token numbers.
//
// The rows are not kept as written: loading turns each into a dense next-state row
// over -1..255 (the lexer's hot path) and a sorted list of ranges for every other
// value, both giving exactly the answer of walking the written row.
class LexExpressionList {
 public:
  // Whether a block's magic word is checked: a block in memory carries its own, the
  // blocks of a lexer table file stand behind the file header's.
  enum class BlockMagic { Checked, Unchecked };

  // Builds the list from a block held in memory. `block` runs from the block's first
  // byte to the end of the enclosing image; the block's own size (its second word)
  // must fit in it. Checks the block magic (code 4 with `name`) unless told not to,
  // and every offset. `context` (such as "lookahead list 2") is put before the
  // reason of a fault.
  LexExpressionList(std::span<const unsigned char> block, const char* name, std::string_view context = {},
                    BlockMagic magic = BlockMagic::Checked);
  ~LexExpressionList();
  LexExpressionList(const LexExpressionList&) = delete;
  LexExpressionList& operator=(const LexExpressionList&) = delete;

  // The next state from `state` on character (or token) c, or -1 when the row has
  // no transition for it. Rows are walked in order: for c = -1 the first transition
  // whose low is -1; otherwise the walk stops with no transition at the first low
  // above c and takes the first transition whose high is not below c.
  // A state outside the list has no transitions.
  std::int32_t nextState(std::int32_t c, std::int32_t state) const noexcept {
    if (static_cast<std::uint32_t>(state) >= static_cast<std::uint32_t>(stateCount_)) return -1;
    if (c >= -1 && c <= kLastCharacter)
      return stepState(
          dense_[static_cast<std::size_t>(state) * kDenseWidth + static_cast<std::size_t>(c + 1)]);
    return nextStateBeyondCharacters(c, state);
  }

  // That state's final record. The caller keeps 0 <= state < stateCount().
  const LexFinalRecord& finalRecord(std::int32_t state) const noexcept {
    return finals_[static_cast<std::size_t>(state)];
  }

  std::int32_t stateCount() const noexcept { return stateCount_; }
  std::int32_t blockSize() const noexcept { return blockSize_; }

  // The lexer's inner loop reads these directly: a step from state s on a character
  // c (-1..255) is denseRows()[s * kDenseWidth + c + 1]: -1 without a transition,
  // else the next state (stepState) and that state's flags (stepFlags), which are
  // the flags of finalRecords()[next]. One load gives both.
  static constexpr std::size_t kDenseWidth = 257;
  static constexpr int kStepFlagBits = 9;
  static constexpr std::int32_t stepState(std::int32_t step) noexcept {
    return step < 0 ? -1 : step >> kStepFlagBits;
  }
  static constexpr std::uint32_t stepFlags(std::int32_t step) noexcept {
    return static_cast<std::uint32_t>(step) & ((1u << kStepFlagBits) - 1);
  }
  const std::int32_t* denseRows() const noexcept { return dense_.data(); }
  const LexFinalRecord* finalRecords() const noexcept { return finals_.data(); }

 private:
  // One piece of a row's answer for values other than -1: from `from` up to the
  // next piece's `from`, the next state is `next`.
  struct Piece {
    std::int32_t from;
    std::int32_t next;
  };
  static constexpr std::int32_t kLastCharacter = 255;
  static_assert(kDenseWidth == kLastCharacter + 2);  // -1..255

  void load(std::span<const unsigned char> block, const char* name, std::string_view context,
            BlockMagic magic);
  std::int32_t nextStateBeyondCharacters(std::int32_t c, std::int32_t state) const noexcept;

  std::int32_t stateCount_ = 0;
  std::int32_t blockSize_ = 0;
  std::vector<LexFinalRecord> finals_;
  std::vector<std::int32_t> dense_;        // stateCount x kDenseWidth steps
  std::vector<Piece> pieces_;              // every state's pieces, in state order
  std::vector<std::uint32_t> firstPiece_;  // stateCount + 1 indexes into pieces_
};

}  // namespace morvane
