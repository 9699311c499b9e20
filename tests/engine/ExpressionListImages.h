// Hand-assembled expression list blocks for the engine tests (states with final
// records and rows), laid out as the generator lays them out, the word helpers that
// the lexer and parse image builders share, and a heap copy of exactly an image's
// size so that the sanitizers see any read beyond it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/ExpressionList.h"
#include "support/LittleEndian.h"

namespace morvane::testimage {

using Bytes = std::vector<unsigned char>;

inline void putWord(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  if (bytes.size() < offset + 4) bytes.resize(offset + 4);
  writeLe32(bytes.data() + offset, value);
}
inline void appendWord(Bytes& bytes, std::uint32_t value) { putWord(bytes, bytes.size(), value); }
inline std::int32_t wordAt(const Bytes& bytes, std::size_t offset) {
  return readLe32Signed(bytes.data() + offset);
}

struct Transition {
  std::int32_t low;
  std::int32_t high;
  std::int32_t next;
};

struct LexState {
  std::int32_t token = 0;
  std::int32_t listIndex = 0;
  std::uint32_t flags = 0;
  std::vector<Transition> row;
};
using LexList = std::vector<LexState>;

// Where the parts of a block built by lexBlock lie, relative to the block.
constexpr std::size_t kFinalsAt = kLexListHeaderSize;
inline std::size_t rowIndexAt(std::size_t states) { return kFinalsAt + states * kLexFinalRecordSize; }

// One expression list block: header, final records, row index, rows.
inline Bytes lexBlock(const LexList& list) {
  const std::size_t states = list.size();
  Bytes block(kLexListHeaderSize, 0);
  putWord(block, 0, kLexTableMagic);
  putWord(block, 40, static_cast<std::uint32_t>(states));
  putWord(block, 48, static_cast<std::uint32_t>(rowIndexAt(states)));
  putWord(block, 52, static_cast<std::uint32_t>(kFinalsAt));
  for (const LexState& state : list) {
    appendWord(block, static_cast<std::uint32_t>(state.token));
    appendWord(block, static_cast<std::uint32_t>(state.listIndex));
    appendWord(block, state.flags);
    for (int i = 0; i < 4; ++i) appendWord(block, 0);
  }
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
  putWord(block, 4, static_cast<std::uint32_t>(block.size()));
  putWord(block, 44, static_cast<std::uint32_t>(block.size()));
  return block;
}

// A list of four states: state 0 goes to 1 on 'a'..'c' and to 2 on 'x', and to 3 on
// the start marker; state 1 loops on 'a'..'c'; states 2 and 3 have no rows.
inline LexList sampleList() {
  return {
      {0, 0, 0, {{'a', 'c', 1}, {'x', 'x', 2}, {-1, -1, 3}}},
      {7, 1, FinalFlagAccept | FinalFlagPush, {{'a', 'c', 1}}},
      {8, 0, FinalFlagAccept, {}},
      {-1, 0, FinalFlagAccept | FinalFlagIgnore, {}},
  };
}

// An image copied into a heap block of exactly its size.
class HeapImage {
 public:
  explicit HeapImage(const Bytes& bytes) : size_(bytes.size()), data_(new unsigned char[bytes.size()]) {
    for (std::size_t i = 0; i < size_; ++i) data_[i] = bytes[i];
  }
  HeapImage(const Bytes& bytes, std::size_t prefix)
      : HeapImage(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(prefix))) {}
  std::span<const unsigned char> span() const { return {data_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<unsigned char[]> data_;
};

}  // namespace morvane::testimage
