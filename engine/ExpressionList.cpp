// Loading of expression list blocks, with every count and offset checked against the
// block, and the rows turned into lookup structures that answer exactly as walking
// the written rows does.
#include "engine/ExpressionList.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "engine/EngineError.h"
#include "engine/TableImage.h"

namespace morvane {
namespace {

constexpr std::int64_t kMinValue = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxValue = std::numeric_limits<std::int32_t>::max();

struct Region {
  std::int64_t begin;
  std::int64_t end;
  bool overlaps(const Region& other) const noexcept { return begin < other.end && other.begin < end; }
};

[[noreturn]] void raiseMalformed(const char* name, std::string_view context, std::string_view reason) {
  std::string text(context);
  if (!text.empty()) text += ": ";
  text += reason;
  throw EngineError(code::kInvalidLexTable, msg::kInvalidLexTable, nameWithReason(name, text).c_str());
}

std::string stateText(std::int64_t state) { return "state " + std::to_string(state); }

}  // namespace

LexExpressionList::LexExpressionList(std::span<const unsigned char> block, const char* name,
                                     std::string_view context, BlockMagic magic) {
  try {
    load(block, name, context, magic);
  } catch (const std::bad_alloc&) {
    throw EngineError(code::kOutOfMemory, msg::kOutOfMemory);
  }
}

LexExpressionList::~LexExpressionList() = default;

void LexExpressionList::load(std::span<const unsigned char> bytes, const char* name, std::string_view context,
                             BlockMagic magic) {
  auto fail = [&](std::string_view reason) { raiseMalformed(name, context, reason); };
  TableImage image(bytes);
  if (magic == BlockMagic::Checked) {
    if (!image.contains(0, 4)) fail("header truncated");
    if (image.word(kLexBlockMagic) != kLexTableMagic)
      throw EngineError(code::kInvalidLexTable, msg::kInvalidLexTable, name ? name : "");
  }
  if (!image.contains(0, kLexListHeaderSize)) fail("header truncated");

  const std::int64_t size = image.signedWord(kLexBlockSize);
  if (size < kLexListHeaderSize) fail("block size below its header");
  if (size > image.size()) fail("block runs past the end of the image");
  const TableImage block(bytes.first(static_cast<std::size_t>(size)));
  // Everything but the header lies in [88, size).
  auto inBody = [&](std::int64_t offset, std::int64_t length) {
    return offset >= kLexListHeaderSize && block.contains(offset, length);
  };

  const std::int64_t states = block.signedWord(kLexBlockStateCount);
  if (states <= 0) fail("no states");
  const std::int64_t finalsOffset = block.signedWord(kLexBlockFinalRecords);
  const std::int64_t indexOffset = block.signedWord(kLexBlockRowIndex);
  if (!inBody(finalsOffset, states * kLexFinalRecordSize)) fail("final records outside its block");
  if (!inBody(indexOffset, states * 4)) fail("row index outside its block");
  const Region finals{finalsOffset, finalsOffset + states * kLexFinalRecordSize};
  const Region index{indexOffset, indexOffset + states * 4};
  if (finals.overlaps(index)) fail("row index overlaps the final records");
  // The lexer packs a state and its flags into one word (stepState).
  if (states > (std::int64_t{INT32_MAX} >> kStepFlagBits)) fail("too many states");

  // From here on, states is bounded by the block size (28 + 4 bytes each).
  const auto stateCount = static_cast<std::size_t>(states);
  finals_.resize(stateCount);
  for (std::size_t k = 0; k < stateCount; ++k) {
    const std::int64_t at = finalsOffset + static_cast<std::int64_t>(k) * kLexFinalRecordSize;
    finals_[k] = {block.signedWord(at + kLexFinalToken), block.signedWord(at + kLexFinalListIndex),
                  block.word(at + kLexFinalFlags)};
  }

  // Each state owns one row; rows may not be shared, overlap one another or the
  // other parts of the block, so the total work stays proportional to the block.
  struct Row {
    Region bytes;
    std::int64_t state;
  };
  std::vector<Row> rows(stateCount);
  for (std::size_t k = 0; k < stateCount; ++k) {
    const std::int64_t offset = block.signedWord(indexOffset + static_cast<std::int64_t>(k) * 4);
    if (!inBody(offset, 4)) fail("row of " + stateText(k) + " outside its block");
    const std::int64_t count = block.signedWord(offset + kLexRowCount);
    if (count < 0) fail("row of " + stateText(k) + " has a negative count");
    if (!inBody(offset, kLexRowTransitions + count * kLexTransitionSize))
      fail("row of " + stateText(k) + " outside its block");
    rows[k] = {{offset, offset + kLexRowTransitions + count * kLexTransitionSize},
               static_cast<std::int64_t>(k)};
    if (rows[k].bytes.overlaps(finals)) fail("row of " + stateText(k) + " overlaps the final records");
    if (rows[k].bytes.overlaps(index)) fail("row of " + stateText(k) + " overlaps the row index");
  }
  std::vector<Row> byOffset = rows;
  std::sort(byOffset.begin(), byOffset.end(),
            [](const Row& a, const Row& b) { return a.bytes.begin < b.bytes.begin; });
  for (std::size_t k = 1; k < byOffset.size(); ++k) {
    if (byOffset[k - 1].bytes.overlaps(byOffset[k].bytes)) {
      const auto [low, high] = std::minmax(byOffset[k - 1].state, byOffset[k].state);
      fail("rows of states " + std::to_string(low) + " and " + std::to_string(high) + " overlap");
    }
  }

  // Walking a row for a value c other than -1: the walk stops (no transition) at the
  // first low above c and otherwise takes the first transition whose high is not
  // below c. The values still undecided after each transition are always the ones
  // from some bound `open` upwards, so the answer is a sorted list of pieces.
  dense_.assign(stateCount * kDenseWidth, -1);
  firstPiece_.assign(stateCount + 1, 0);
  for (std::size_t k = 0; k < stateCount; ++k) {
    firstPiece_[k] = static_cast<std::uint32_t>(pieces_.size());
    auto emit = [&](std::int64_t from, std::int32_t next) {
      if (pieces_.size() > firstPiece_[k] && pieces_.back().next == next) return;
      pieces_.push_back({static_cast<std::int32_t>(from), next});
    };
    const std::int64_t rowOffset = rows[k].bytes.begin;
    const std::int64_t count = block.signedWord(rowOffset + kLexRowCount);
    std::int64_t open = kMinValue;
    std::int32_t onMarker = -1;
    bool markerSeen = false;
    for (std::int64_t t = 0; t < count; ++t) {
      const std::int64_t at = rowOffset + kLexRowTransitions + t * kLexTransitionSize;
      const std::int64_t low = block.signedWord(at + kLexTransitionLow);
      const std::int64_t high = block.signedWord(at + kLexTransitionHigh);
      const std::int32_t next = block.signedWord(at + kLexTransitionNext);
      if (next < -1 || next >= states)
        fail("row of " + stateText(k) + " leads to unknown state " + std::to_string(next));
      if (!markerSeen && low == -1) {
        onMarker = next;
        markerSeen = true;
      }
      if (open > kMaxValue) continue;
      if (low > open) {
        emit(open, -1);
        open = low;
      }
      if (high >= open) {
        emit(open, next);
        open = high + 1;
      }
    }
    if (open <= kMaxValue) emit(open, -1);

    // A step holds the next state with its flags (see stepState).
    auto step = [&](std::int32_t next) {
      return next < 0 ? -1 : next << kStepFlagBits | static_cast<std::int32_t>(finals_[next].flags & 0x1FF);
    };
    std::int32_t* dense = dense_.data() + k * kDenseWidth;
    dense[0] = step(onMarker);
    // Each piece covers the characters from its `from` to the next piece's.
    const Piece* const first = pieces_.data() + firstPiece_[k];
    const Piece* const end = pieces_.data() + pieces_.size();
    for (const Piece* piece = first; piece != end; ++piece) {
      const std::int64_t from = std::max<std::int64_t>(piece->from, 0);
      const std::int64_t to =
          piece + 1 != end ? std::min<std::int64_t>(piece[1].from, kLastCharacter + 1) : kLastCharacter + 1;
      if (from < to) std::fill(dense + from + 1, dense + to + 1, step(piece->next));
      if (to > kLastCharacter) break;
    }
  }
  firstPiece_[stateCount] = static_cast<std::uint32_t>(pieces_.size());
  pieces_.shrink_to_fit();

  stateCount_ = static_cast<std::int32_t>(states);
  blockSize_ = static_cast<std::int32_t>(size);
}

std::int32_t LexExpressionList::nextStateBeyondCharacters(std::int32_t c, std::int32_t state) const noexcept {
  const Piece* first = pieces_.data() + firstPiece_[static_cast<std::size_t>(state)];
  const Piece* last = pieces_.data() + firstPiece_[static_cast<std::size_t>(state) + 1];
  // The first piece of every state starts at the lowest value, so one is found.
  const Piece* after =
      std::upper_bound(first, last, c, [](std::int32_t value, const Piece& p) { return value < p.from; });
  return after[-1].next;
}

}  // namespace morvane
