// The bytes of a generated lexer image, and lexerImageStats on good and on damaged
// images.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lexer/LexTable.h"
#include "support/LittleEndian.h"
#include "tools/tablegen/LexerGen.h"

namespace morvane::tablegen {
namespace {

// Three states: 0 start, 1 after a-c or x (A), 2 after the start marker.
constexpr const char* kDefinition = "list 0\n-1 EOF <start> ignore\n1 A [a-cx]\n";
// Builds a lexer image from a three-state definition and checks it word by word: a file header of
// nine little-endian 32-bit words, then one block per list. Each block holds its own header, a
// 28-byte final record per state, a row index of byte offsets and the transition rows.
// lexerImageStats then reads the intact image, and copies damaged one field at a time, each of
// which must raise DefinitionError naming the fault. kBlock is the byte offset of the first block,
// right after the 36-byte file header.
constexpr std::size_t kBlock = 36;

// Reads the image as signed little-endian 32-bit words; a tail of fewer than four bytes is
// dropped.
std::vector<std::int32_t> words(const std::vector<unsigned char>& image) {
  std::vector<std::int32_t> result;
  for (std::size_t at = 0; at + 4 <= image.size(); at += 4)
    result.push_back(readLe32Signed(image.data() + at));
  return result;
}

TEST(LexerImage, LayoutOfHeadersRecordsIndexAndRows) {
  const auto image = buildLexerImage(kDefinition);
  const auto w = words(image);
  // The 232-byte block splits as 88 bytes of header, then 3 × 28 of final records up to offset
  // 172, then 12 of row index up to 184, then rows of 40, 4 and 4 bytes.
  ASSERT_EQ(image.size(), 36u + 232u);
  const std::vector<std::int32_t> fileHeader{1, static_cast<std::int32_t>(kLexTableMagic), 0, 0, 0, 0, 0, 0,
                                             0};
  EXPECT_EQ(std::vector<std::int32_t>(w.begin(), w.begin() + 9), fileHeader);

  const auto b = w.begin() + 9;  // the block, one word per step
  std::vector<std::int32_t> blockHeader(22, 0);
  blockHeader[0] = static_cast<std::int32_t>(kLexTableMagic);
  blockHeader[1] = 232;           // block size
  blockHeader[10] = 3;            // states
  blockHeader[11] = 232;          // rows end
  blockHeader[12] = 88 + 3 * 28;  // row index
  blockHeader[13] = 88;           // final records
  EXPECT_EQ(std::vector<std::int32_t>(b, b + 22), blockHeader);

  const std::vector<std::int32_t> finals{0,  0, 0,    0, 0, 0, 0,  //
                                         1,  0, 0x10, 0, 0, 0, 0,  //
                                         -1, 0, 0x50, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<std::int32_t>(b + 22, b + 43), finals);
  // Offsets within the block: state 0's row at 184 holds a count and three triples (10 words, 40
  // bytes), so state 1's empty row starts at 224 and state 2's at 228.
  const std::vector<std::int32_t> rowIndex{184, 224, 228};
  EXPECT_EQ(std::vector<std::int32_t>(b + 43, b + 46), rowIndex);
  // a-c merged into one range, x apart, the start marker last; then two empty rows.
  const std::vector<std::int32_t> rows{3, 'a', 'c', 1, 'x', 'x', 1, -1, -1, 2, 0, 0};
  EXPECT_EQ(std::vector<std::int32_t>(b + 46, w.end()), rows);

  EXPECT_EQ(lexerImageStats(image), "list 0: states 3 bytes 232\n");
}

TEST(LexerImage, StatsCountEveryList) {
  // Each size is 88 of header plus 28 and 4 per state for records and index, plus the rows; list 1
  // has one state with an empty row, so 88 + 28 + 4 + 4 = 124.
  EXPECT_EQ(lexerImageStats(buildLexerImage("list 0\n1 A a\nlist 1\nlist 2\n2 B b\n")),
            "list 0: states 2 bytes 172\nlist 1: states 1 bytes 124\nlist 2: states 2 bytes 172\n");
}

struct Damage {
  const char* what;
  std::function<void(std::vector<unsigned char>&)> apply;
};

void setWord(std::vector<unsigned char>& image, std::size_t at, std::int32_t value) {
  writeLe32(image.data() + at, static_cast<std::uint32_t>(value));
}

TEST(LexerImage, StatsRejectDamagedImages) {
  // Byte offset of the first triple in state 0's row, past the block start, the row offset 184 and
  // the count word; below, offset - 4 rewrites that count and offset + 8 the first triple's
  // target.
  const std::size_t firstTransition = kBlock + 184 + 4;
  // Read through the lexer's own loader, whose reasons the message carries.
  const Damage damages[] = {
      {"(file header truncated)", [](auto& i) { i.resize(20); }},
      {"Lexer0104e: Invalid table, the image", [](auto& i) { i[4] ^= 1; }},
      {"list 1: missing, the image ends before it", [](auto& i) { setWord(i, 0, 2); }},
      {"list 0: block runs past the end of the image", [](auto& i) { i.pop_back(); }},
      {"list 0: no states", [](auto& i) { setWord(i, kBlock + 40, 0); }},
      {"list 0: final records outside its block", [](auto& i) { setWord(i, kBlock + 40, 1000); }},
      {"list 0: row index outside its block", [](auto& i) { setWord(i, kBlock + 48, 10000); }},
      {"list 0: row of state 0 outside its block", [](auto& i) { setWord(i, kBlock + 172, -8); }},
      {"row of state 0 outside its block", [=](auto& i) { setWord(i, firstTransition - 4, 0x10000000); }},
      {"row of state 0 leads to unknown state 7", [=](auto& i) { setWord(i, firstTransition + 8, 7); }},
  };
  const auto good = buildLexerImage(kDefinition);
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    auto image = good;
    damage.apply(image);
    try {
      lexerImageStats(image);
      ADD_FAILURE() << "accepted";
    } catch (const DefinitionError& e) {
      EXPECT_EQ(e.line(), 0);
      EXPECT_NE(e.message().find(damage.what), std::string::npos) << e.message();
    }
  }
}

}  // namespace
}  // namespace morvane::tablegen
