// LexExpressionList: a block loaded from memory, its lookups against the row walk
// as written, and the refusal of malformed blocks (code 4, never a read outside
// the block).
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "engine/EngineError.h"
#include "engine/ExpressionList.h"
#include "tests/engine/ExpectEngineError.h"
#include "tests/engine/ExpressionListImages.h"

namespace morvane {
namespace {

using namespace testimage;

// The row walk as written, for the equivalence check.
std::int32_t walkRow(const std::vector<Transition>& row, std::int32_t c) {
  // The start marker -1 is searched over the whole row, whatever its order, and the first entry
  // with low -1 wins, whatever its high.
  if (c == -1) {
    for (const Transition& t : row)
      if (t.low == -1) return t.next;
    return -1;
  }
  // Other values walk the row as if it were sorted by low. The first entry whose low exceeds c
  // ends the search; before that, the first entry whose high reaches c wins. With the sample row
  // {'a'..'c' to 1, 'x' to 2, -1 to 3}, 'b' gives 1, while 'd' passes 'a'..'c', stops at 'x' and
  // gives -1.
  for (const Transition& t : row) {
    if (t.low > c) return -1;
    if (t.high >= c) return t.next;
  }
  return -1;
}

TEST(ExpressionListTest, LookupsMatchTheRowWalkForUnsortedAndOverlappingRows) {
  // A fixed seed keeps the rows and values the same on every run, so a failure can be repeated.
  std::mt19937 random(20261211);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  constexpr int kStates = 60;
  LexList list(kStates);
  for (LexState& state : list) {
    const int count = pick(0, 12);
    for (int t = 0; t < count; ++t) {
      std::int32_t low = pick(-4, 300);
      std::int32_t high = pick(0, 3) == 0 ? pick(-4, 300) : low + pick(0, 40);  // inverted ranges too
      // About one entry in eight becomes a marker entry from -1 to -1.
      if (pick(0, 7) == 0) low = high = -1;
      // Occasional extreme bounds test the comparisons at both ends of the int32 range.
      if (pick(0, 15) == 0) low = std::numeric_limits<std::int32_t>::min();
      if (pick(0, 15) == 0) high = std::numeric_limits<std::int32_t>::max();
      // A next of -1 is drawn as well as every real state.
      state.row.push_back({low, high, pick(-1, kStates - 1)});
    }
  }
  // The image sits in a heap block of exactly its size, so a read past the block shows under the
  // sanitizers.
  const HeapImage image(lexBlock(list));
  const LexExpressionList loaded(image.span(), "t.dfa");

  std::vector<std::int32_t> values;
  // Every value from -6 to 310 covers all drawn bounds and the values just beyond them. Then come
  // the int32 extremes, values around 65536, and 200 random values; random() yields 32-bit
  // unsigned values, so the cast gives negatives too.
  for (int c = -6; c <= 310; ++c) values.push_back(c);
  for (std::int32_t c : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                         65535, 65536, -65536})
    values.push_back(c);
  for (int i = 0; i < 200; ++i) values.push_back(static_cast<std::int32_t>(random()));
  for (int s = 0; s < kStates; ++s)
    for (std::int32_t c : values)
      ASSERT_EQ(loaded.nextState(c, s), walkRow(list[static_cast<std::size_t>(s)].row, c))
          << "state " << s << " value " << c;
}

TEST(ExpressionListTest, ABlockInMemoryNeedsItsMagicUnlessToldOtherwise) {
  Bytes image = lexBlock(sampleList());
  const HeapImage good(image);
  EXPECT_EQ(LexExpressionList(good.span(), "t.llr").nextState('c', 0), 1);
  // After the word at kLexBlockMagic is zeroed, the default check refuses the block with code 4
  // and the image name. BlockMagic::Unchecked loads the same bytes and still maps 'x' in state 0
  // to 2.
  putWord(image, kLexBlockMagic, 0);
  const HeapImage bad(image);
  EXPECT_EQ(messageOf([&] { LexExpressionList(bad.span(), "t.llr"); }, 4),
            "Lexer0104e: Invalid table, t.llr");
  const LexExpressionList unchecked(bad.span(), "t.llr", {}, LexExpressionList::BlockMagic::Unchecked);
  EXPECT_EQ(unchecked.nextState('x', 0), 2);
}

TEST(ExpressionListTest, MalformedBlocksAreRefusedWithTheirReason) {
  const LexList list = sampleList();
  const std::size_t states = list.size();
  const std::size_t index = rowIndexAt(states);
  // The first row starts right after the row index, which takes four bytes per state. row1 follows
  // state 0's count and its three transitions, so row0 + 12 is the next of state 0's first
  // transition and row1 + 12 that of state 1's only one.
  const std::size_t row0 = index + 4 * states;
  const std::size_t row1 = row0 + 4 + 3 * kLexTransitionSize;
  const auto size = static_cast<std::int32_t>(lexBlock(list).size());
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Patch {
    std::size_t at;
    std::int32_t value;
    const char* reason;
  };
  // Each patch overwrites one word with a value that trips one check, and the reason names that
  // check. index + 4 is state 1's row offset and index + 8 state 2's, so setting the first to row0
  // makes state 1 share a row. A count of 4 at row0 makes state 0's row run into state 1's.
  const Patch patches[] = {
      {4, 87, "(list 0: block size below its header)"},
      {4, -1, "(list 0: block size below its header)"},
      {4, kMax, "(list 0: block runs past the end of the image)"},
      {40, 0, "(list 0: no states)"},
      {40, -4, "(list 0: no states)"},
      {40, kMax, "(list 0: final records outside its block)"},
      {40, 40, "(list 0: final records outside its block)"},
      {52, 0, "(list 0: final records outside its block)"},
      {52, size, "(list 0: final records outside its block)"},
      {52, kMin, "(list 0: final records outside its block)"},
      {48, size - 8, "(list 0: row index outside its block)"},
      {48, -4, "(list 0: row index outside its block)"},
      {48, static_cast<std::int32_t>(kFinalsAt + 8), "(list 0: row index overlaps the final records)"},
      {index + 4, size, "(list 0: row of state 1 outside its block)"},
      {index + 4, -4, "(list 0: row of state 1 outside its block)"},
      {index + 4, static_cast<std::int32_t>(kFinalsAt),
       "(list 0: row of state 1 overlaps the final records)"},
      {index + 4, static_cast<std::int32_t>(row0), "(list 0: rows of states 0 and 1 overlap)"},  // shared
      {index + 8, static_cast<std::int32_t>(row0 + 12), "(list 0: rows of states 0 and 2 overlap)"},
      {row0, -1, "(list 0: row of state 0 has a negative count)"},
      {row0, kMax, "(list 0: row of state 0 outside its block)"},
      {row0, 4, "(list 0: rows of states 0 and 1 overlap)"},
      {row0 + 12, 4, "(list 0: row of state 0 leads to unknown state 4)"},
      {row0 + 12, -2, "(list 0: row of state 0 leads to unknown state -2)"},
      {row1 + 12, kMin, "(list 0: row of state 1 leads to unknown state -2147483648)"},
  };
  // Each patch gets a fresh image, so only that one word differs from a valid block.
  for (const Patch& patch : patches) {
    Bytes image = lexBlock(list);
    putWord(image, patch.at, static_cast<std::uint32_t>(patch.value));
    const HeapImage heap(image);
    EXPECT_EQ(messageOf([&] { LexExpressionList(heap.span(), "t.dfa", "list 0"); }, 4),
              std::string("Lexer0104e: Invalid table, t.dfa ") + patch.reason)
        << "word at " << patch.at << " = " << patch.value;
  }
}

TEST(ExpressionListTest, EveryTruncationIsRefused) {
  const Bytes image = lexBlock(sampleList());
  // Every prefix, from empty to one byte short, must be refused, each in a heap block of exactly
  // that length.
  for (std::size_t length = 0; length < image.size(); ++length) {
    const HeapImage heap(image, length);
    EXPECT_EQ(messageOf([&] { LexExpressionList(heap.span(), "t.llr"); }, 4)
                  .rfind("Lexer0104e: Invalid table, t.llr", 0),
              0u)
        << length;
  }
}

}  // namespace
}  // namespace morvane
