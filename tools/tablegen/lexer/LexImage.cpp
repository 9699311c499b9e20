// Writes lexer table images in the layout of lexer/LexTableFormat.h, and reads
// their counts back through the lexer's own loader.
#include "tools/tablegen/lexer/LexImage.h"

#include <string>

#include "engine/EngineError.h"
#include "lexer/LexTable.h"
#include "lexer/LexTableFormat.h"
#include "support/LittleEndian.h"
#include "tools/tablegen/DefinitionError.h"

namespace morvane::tablegen {
namespace {

// One entry of a state's row: the inclusive byte range low..high leads to state next; low = high =
// -1 stands for the start-marker transition.
struct Transition {
  std::int32_t low;
  std::int32_t high;
  std::int32_t next;
};

// A state's row: byte ranges in ascending order, neighbours with the same target
// merged, then the start-marker transition.
std::vector<Transition> rowOf(const LexDfaState& state) {
  std::vector<Transition> row;
  for (std::int32_t b = 0; b < 256; ++b) {
    const std::int32_t next = state.next[static_cast<std::size_t>(b)];
    if (next < 0) continue;
    // A byte extends the last range only when it directly follows it and goes to the same state.
    // For example, 'a', 'b' and 'c' all going to state 5 give the single entry {97, 99, 5}, while
    // a gap or another target starts a new entry.
    if (!row.empty() && row.back().high == b - 1 && row.back().next == next) {
      row.back().high = b;
    } else {
      row.push_back({b, b, next});
    }
  }
  // The start-marker entry comes after all byte ranges because its -1 bounds would break their
  // ascending order.
  if (state.onStartMarker >= 0) row.push_back({-1, -1, state.onStartMarker});
  return row;
}

// A growing image whose fields are written by their offsets; reserved words stay 0.
class ImageWriter {
 public:
  // Adds `size` zero bytes and answers where they begin.
  std::size_t grow(std::size_t size) {
    // resize fills the new bytes with zeros, so unwritten fields read as 0. The answer is an
    // offset, not a pointer, because a later grow may move the storage; put looks up data() afresh
    // each time.
    const std::size_t at = bytes_.size();
    bytes_.resize(at + size);
    return at;
  }
  // Writes a little-endian 32-bit value at byte offset `at` from the image start; the caller must
  // already have grown the image past at + 4.
  void put(std::size_t at, std::int32_t value) {
    writeLe32(bytes_.data() + at, static_cast<std::uint32_t>(value));
  }
  // Moves the bytes out and leaves the writer empty.
  std::vector<unsigned char> take() { return std::move(bytes_); }

 private:
  std::vector<unsigned char> bytes_;
};

void writeBlock(ImageWriter& out, const LexDfa& dfa) {
  const auto stateCount = static_cast<std::int32_t>(dfa.states.size());
  std::vector<std::vector<Transition>> rows;
  for (const auto& state : dfa.states) rows.push_back(rowOf(state));

  // Header, final records, row index, rows.
  const std::int32_t finalsOffset = kLexListHeaderSize;
  // All offsets here are relative to the block start. With 3 states, the row index begins at
  // kLexListHeaderSize + 3 * kLexFinalRecordSize, and the rows begin 12 bytes after it.
  const std::int32_t rowIndexOffset = finalsOffset + stateCount * kLexFinalRecordSize;
  std::int32_t rowsEnd = rowIndexOffset + stateCount * 4;
  std::vector<std::int32_t> rowOffsets;
  for (const auto& row : rows) {
    rowOffsets.push_back(rowsEnd);
    // Each row holds its count field (kLexRowTransitions bytes) followed by its transitions; after
    // the loop rowsEnd is the size of the whole block.
    rowsEnd += kLexRowTransitions + static_cast<std::int32_t>(row.size()) * kLexTransitionSize;
  }

  // The block is grown once to its full size before any field is written, so every later put lands
  // inside it; block is added to each block-relative offset.
  const std::size_t block = out.grow(static_cast<std::size_t>(rowsEnd));
  out.put(block + kLexBlockMagic, static_cast<std::int32_t>(kLexTableMagic));
  // The rows end the block, so the block size and the rows end get the same value.
  out.put(block + kLexBlockSize, rowsEnd);
  out.put(block + kLexBlockStateCount, stateCount);
  out.put(block + kLexBlockRowsEnd, rowsEnd);
  out.put(block + kLexBlockRowIndex, rowIndexOffset);
  out.put(block + kLexBlockFinalRecords, finalsOffset);
  for (std::int32_t s = 0; s < stateCount; ++s) {
    const std::size_t at = block + static_cast<std::size_t>(finalsOffset + s * kLexFinalRecordSize);
    const auto& record = dfa.states[static_cast<std::size_t>(s)].record;
    out.put(at + kLexFinalToken, record.token);
    out.put(at + kLexFinalListIndex, record.listIndex);
    out.put(at + kLexFinalFlags, static_cast<std::int32_t>(record.flags));
  }
  for (std::int32_t s = 0; s < stateCount; ++s) {
    // Row index entry s holds the block-relative offset of row s, as computed above.
    out.put(block + static_cast<std::size_t>(rowIndexOffset + 4 * s),
            rowOffsets[static_cast<std::size_t>(s)]);
    const auto& row = rows[static_cast<std::size_t>(s)];
    const std::size_t at = block + static_cast<std::size_t>(rowOffsets[static_cast<std::size_t>(s)]);
    out.put(at + kLexRowCount, static_cast<std::int32_t>(row.size()));
    for (std::size_t t = 0; t < row.size(); ++t) {
      const std::size_t transition = at + kLexRowTransitions + t * kLexTransitionSize;
      out.put(transition + kLexTransitionLow, row[t].low);
      out.put(transition + kLexTransitionHigh, row[t].high);
      out.put(transition + kLexTransitionNext, row[t].next);
    }
  }
}

}  // namespace

std::vector<unsigned char> writeLexerImage(const std::vector<LexDfa>& lists) {
  ImageWriter out;
  // The file header comes first; the list blocks follow back to back in list order, each laid out
  // relative to its own start.
  const std::size_t header = out.grow(kLexFileHeaderSize);
  out.put(header + kLexFileListCount, static_cast<std::int32_t>(lists.size()));
  out.put(header + kLexFileMagic, static_cast<std::int32_t>(kLexTableMagic));
  for (const auto& dfa : lists) writeBlock(out, dfa);
  return out.take();
}

std::vector<LexImageListCounts> readLexerImageCounts(std::span<const unsigned char> image) {
  std::vector<LexImageListCounts> counts;
  try {
    const LexTable table(image, "the image");
    for (std::int32_t i = 0; i < table.listCount(); ++i)
      counts.push_back({table.expressionList(i).stateCount(), table.expressionList(i).blockSize()});
  } catch (const EngineError& e) {
    throw DefinitionError(0, std::string("malformed lexer image: ") + e.what());
  }
  return counts;
}

}  // namespace morvane::tablegen
