// Hand-assembled table images for the engine tests: lexer tables (lists of states
// with final records and rows) and parse tables (productions, state records,
// embedded lookahead lists), laid out as the generator lays them out, plus a heap
// copy of exactly the image's size so that the sanitizers see any read beyond it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "lexer/LexTable.h"
#include "parser/ParseTable.h"
#include "support/LittleEndian.h"

namespace morvane::testimage {

using Bytes = std::vector<unsigned char>;

// Writes value as four little-endian bytes at offset. When offset + 4 passes the end, the vector
// first grows with zero bytes; otherwise the word is overwritten in place, which lets the
// corruption tests patch words and lets the builders fill size fields after the fact.
inline void putWord(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  if (bytes.size() < offset + 4) bytes.resize(offset + 4);
  writeLe32(bytes.data() + offset, value);
}
// A write at the current end, so each call grows the image by exactly four bytes.
inline void appendWord(Bytes& bytes, std::uint32_t value) { putWord(bytes, bytes.size(), value); }
// Reads the four bytes at offset as a signed little-endian word; offset + 4 must lie within bytes,
// as nothing here checks it.
inline std::int32_t wordAt(const Bytes& bytes, std::size_t offset) {
  return readLe32Signed(bytes.data() + offset);
}

// One transition of a lexer state's row, written as the three words low, high, next in that order.
struct Transition {
  std::int32_t low;
  std::int32_t high;
  std::int32_t next;
};

// A lexer state: token, listIndex and flags become the first three words of its final record, and
// row becomes its transitions.
struct LexState {
  std::int32_t token = 0;
  std::int32_t listIndex = 0;
  std::uint32_t flags = 0;
  std::vector<Transition> row;
};
using LexList = std::vector<LexState>;

// Where the parts of a block built by lexBlock lie, relative to the block.
constexpr std::size_t kFinalsAt = kLexListHeaderSize;
// Offset of the row index within a block: it follows the header and one final record per state.
inline std::size_t rowIndexAt(std::size_t states) { return kFinalsAt + states * kLexFinalRecordSize; }

// One expression list block: header, final records, row index, rows.
inline Bytes lexBlock(const LexList& list) {
  // Every offset in the header is relative to the block's own start, so a block reads the same
  // wherever an image places it.
  const std::size_t states = list.size();
  Bytes block(kLexListHeaderSize, 0);
  putWord(block, 0, kLexTableMagic);
  // The header holds the magic at 0, the state count at 40, the row index offset at 48 and the
  // final records offset at 52; the size words at 4 and 44 are written once the block is complete.
  putWord(block, 40, static_cast<std::uint32_t>(states));
  putWord(block, 48, static_cast<std::uint32_t>(rowIndexAt(states)));
  putWord(block, 52, static_cast<std::uint32_t>(kFinalsAt));
  for (const LexState& state : list) {
    appendWord(block, static_cast<std::uint32_t>(state.token));
    appendWord(block, static_cast<std::uint32_t>(state.listIndex));
    appendWord(block, state.flags);
    // Each final record is seven words: the three above and four zero words.
    for (int i = 0; i < 4; ++i) appendWord(block, 0);
  }
  // The rows start right after the row index, which holds one word per state. Each row is a count
  // word followed by its transitions, so a row with two transitions moves the next row's offset on
  // by 4 + 2 × kLexTransitionSize.
  std::size_t rowAt = rowIndexAt(states) + 4 * states;
  for (const LexState& state : list) {
    appendWord(block, static_cast<std::uint32_t>(rowAt));
    rowAt += 4 + state.row.size() * kLexTransitionSize;
  }
  for (const LexState& state : list) {
    appendWord(block, static_cast<std::uint32_t>(state.row.size()));
    for (const Transition& t : state.row) {
      appendWord(block, static_cast<std::uint32_t>(t.low));
      appendWord(block, static_cast<std::uint32_t>(t.high));
      appendWord(block, static_cast<std::uint32_t>(t.next));
    }
  }
  // The block size is known only now, so both size words are patched last, into space the header
  // already holds.
  putWord(block, 4, static_cast<std::uint32_t>(block.size()));
  putWord(block, 44, static_cast<std::uint32_t>(block.size()));
  return block;
}

// A lexer table image: the 36-byte file header, then the blocks.
inline Bytes lexImage(const std::vector<LexList>& lists) {
  // The file header holds the list count at word 0 and the magic at word 4; blocks follow it back
  // to back with no gap, list i being the i-th block.
  Bytes image(kLexFileHeaderSize, 0);
  putWord(image, 0, static_cast<std::uint32_t>(lists.size()));
  putWord(image, 4, kLexTableMagic);
  for (const LexList& list : lists) {
    const Bytes block = lexBlock(list);
    image.insert(image.end(), block.begin(), block.end());
  }
  return image;
}

// An image copied into a heap block of exactly its size.
class HeapImage {
 public:
  // The bytes go into a new[] block of exactly bytes.size(). A vector's capacity may exceed its
  // size, but here a read just past the end lands outside the allocation, where the sanitizers
  // report it.
  explicit HeapImage(const Bytes& bytes) : size_(bytes.size()), data_(new unsigned char[bytes.size()]) {
    for (std::size_t i = 0; i < size_; ++i) data_[i] = bytes[i];
  }
  // Keeps only the first prefix bytes, which must not exceed bytes.size(); a prefix of zero gives
  // an empty span.
  HeapImage(const Bytes& bytes, std::size_t prefix)
      : HeapImage(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(prefix))) {}
  // The span points into this object's block, so it is valid only while the HeapImage lives.
  std::span<const unsigned char> span() const { return {data_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<unsigned char[]> data_;
};

// Parse tables.
inline ParseEntry shiftOn(std::int32_t token, std::uint32_t state) { return {ActionShift | state, token}; }
// Action words carry the kind in their high bits and the target (a state, production or list)
// below it; symbol is the token the entry answers to.
inline ParseEntry reduceOn(std::int32_t token, std::uint32_t production) {
  return {ActionReduce | production, token};
}
// An accept entry carries no target.
inline ParseEntry acceptOn(std::int32_t token) { return {ActionAccept, token}; }
inline ParseEntry conflictOn(std::int32_t token, std::uint32_t list) {
  return {ActionConflict | list, token};
}
// A zero word is an error entry, the same word the lookups return for a symbol with no entry.
inline ParseEntry errorOn(std::int32_t token) { return {0, token}; }
// A goto word is the bare target state, with no kind bits.
inline ParseEntry gotoOn(std::int32_t nonterminal, std::uint32_t state) { return {state, nonterminal}; }

// Written as flags, goto count and action count, then the actions, the gotos and, when flagged,
// the error entry. The counts come in the opposite order to the entries.
struct ParseState {
  std::uint32_t flags = 0;
  std::vector<ParseEntry> actions;
  std::vector<ParseEntry> gotos;
  std::uint32_t errorTarget = 0;  // written when flags has StateHasErrorEntry
};

struct ParseImage {
  std::vector<ParseProduction> productions;
  std::vector<ParseState> states;
  std::vector<LexList> lists;
};

// Offset of the first state record: the header, then one offset word per state, then two words
// (rhsLength, lhs) per production. Three states and two productions put the records 12 + 16 = 28
// bytes past the header.
inline std::size_t stateRecordsAt(const ParseImage& table) {
  return kParseHeaderSize + 4 * table.states.size() + 8 * table.productions.size();
}

inline Bytes parseImage(const ParseImage& table) {
  const std::size_t states = table.states.size();
  const std::size_t productions = table.productions.size();
  Bytes image;
  appendWord(image, kParseTableMagic);
  // The production count fills the low 16 bits and the list count the bits above. For example, 2
  // productions and 1 list give 0x00010002, so a production count must stay below 65536.
  appendWord(image, static_cast<std::uint32_t>(productions | table.lists.size() << 16));
  appendWord(image, static_cast<std::uint32_t>(states));
  appendWord(image, static_cast<std::uint32_t>(stateRecordsAt(table)));
  appendWord(image, static_cast<std::uint32_t>(kParseHeaderSize + 4 * states));
  // Each record's offset is summed before any record is written: 12 bytes of leading words, 8 per
  // action and goto, and 8 more for an error entry. For example, 3 actions, 1 goto and an error
  // entry take 12 + 8 × 5 = 52 bytes.
  std::size_t recordAt = stateRecordsAt(table);
  for (const ParseState& state : table.states) {
    appendWord(image, static_cast<std::uint32_t>(recordAt));
    const bool extra = state.flags & StateHasErrorEntry;
    recordAt += 12 + 8 * (state.actions.size() + state.gotos.size() + (extra ? 1 : 0));
  }
  for (const ParseProduction& p : table.productions) {
    appendWord(image, static_cast<std::uint32_t>(p.rhsLength));
    appendWord(image, static_cast<std::uint32_t>(p.lhs));
  }
  for (const ParseState& state : table.states) {
    appendWord(image, state.flags);
    appendWord(image, static_cast<std::uint32_t>(state.gotos.size()));
    appendWord(image, static_cast<std::uint32_t>(state.actions.size()));
    for (const ParseEntry& e : state.actions) {
      appendWord(image, e.word);
      appendWord(image, static_cast<std::uint32_t>(e.symbol));
    }
    for (const ParseEntry& e : state.gotos) {
      appendWord(image, e.word);
      appendWord(image, static_cast<std::uint32_t>(e.symbol));
    }
    // The error entry is a target word followed by a zero word, the same size as any other entry.
    if (state.flags & StateHasErrorEntry) {
      appendWord(image, state.errorTarget);
      appendWord(image, 0);
    }
  }
  // No offset points at the lists. They follow the last record back to back, and word 1 gives
  // their number.
  for (const LexList& list : table.lists) {
    const Bytes block = lexBlock(list);
    image.insert(image.end(), block.begin(), block.end());
  }
  return image;
}

}  // namespace morvane::testimage
