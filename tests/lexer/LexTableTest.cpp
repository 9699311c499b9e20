// LexTable: loading the file header and its lists, the lookups through it, and the
// refusal of malformed images (code 4, never a read outside the image). The lists'
// own checks are tested in tests/engine.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/EngineError.h"
#include "lexer/LexTable.h"
#include "tests/engine/ExpectEngineError.h"
#include "tests/lexer/LexImages.h"

namespace morvane {
namespace {

using namespace testimage;

// Two lists: the sample list, and one state without rows.
std::vector<LexList> sampleLists() { return {sampleList(), {{5, 0, FinalFlagAccept, {}}}}; }

TEST(LexTableTest, LoadsListsAndAnswersLookups) {
  const HeapImage image(lexImage(sampleLists()));
  LexTable table(image.span(), "t.dfa");
  ASSERT_EQ(table.listCount(), 2);
  const LexExpressionList& list = table.expressionList(0);
  EXPECT_EQ(list.stateCount(), 4);
  EXPECT_EQ(list.blockSize(), static_cast<std::int32_t>(lexBlock(sampleLists()[0]).size()));
  EXPECT_EQ(list.finalRecord(1).token, 7);
  EXPECT_EQ(list.finalRecord(1).listIndex, 1);
  EXPECT_EQ(list.finalRecord(1).flags, FinalFlagAccept | FinalFlagPush);

  EXPECT_EQ(list.nextState('b', 0), 1);
  EXPECT_EQ(list.nextState('x', 0), 2);
  EXPECT_EQ(list.nextState('d', 0), -1);  // between two transitions
  EXPECT_EQ(list.nextState('z', 0), -1);  // above every transition, the row ending in -1
  EXPECT_EQ(list.nextState(-1, 0), 3);
  EXPECT_EQ(list.nextState(-1, 1), -1);   // a row without the marker transition
  EXPECT_EQ(list.nextState('a', 2), -1);  // an empty row
  EXPECT_EQ(list.nextState('a', 4), -1);  // no such state
  EXPECT_EQ(table.expressionList(1).finalRecord(0).token, 5);
}

TEST(LexTableTest, ListIndexOutsideTheTableRaisesCode6) {
  const HeapImage image(lexImage(sampleLists()));
  LexTable table(image.span(), "t.dfa");
  EXPECT_EQ(messageOf([&] { table.expressionList(-1); }, 6), "Lexer0106e: Invalid expression list index, -1");
  EXPECT_EQ(messageOf([&] { table.expressionList(2); }, 6), "Lexer0106e: Invalid expression list index, 2");
}

TEST(LexTableTest, TheFileHeaderStandsForTheBlockMagic) {
  Bytes image = lexImage(sampleLists());
  putWord(image, kLexFileHeaderSize, 0);  // first block's magic
  EXPECT_EQ(LexTable(HeapImage(image).span(), "t.dfa").expressionList(0).nextState('c', 0), 1);
}

TEST(LexTableTest, HeaderFaults) {
  EXPECT_EQ(messageOf([] { LexTable(std::span<const unsigned char>(), "t.dfa"); }, 0),
            "Lexer0101e: Error opening file, t.dfa");
  Bytes image = lexImage(sampleLists());
  putWord(image, 4, 0x53534C59);
  EXPECT_EQ(messageOf([&] { LexTable(HeapImage(image).span(), "t.dfa"); }, 4),
            "Lexer0104e: Invalid table, t.dfa");

  for (std::int32_t count : {0, -3}) {
    Bytes none = lexImage(sampleLists());
    putWord(none, 0, static_cast<std::uint32_t>(count));
    LexTable table(HeapImage(none).span(), "t.dfa");
    EXPECT_EQ(table.listCount(), 0);
  }
}

TEST(LexTableTest, EveryTruncationIsRefused) {
  const Bytes image = lexImage(sampleLists());
  for (std::size_t length = 0; length < image.size(); ++length) {
    const HeapImage heap(image, length);
    try {
      LexTable table(heap.span(), "t.dfa");
      ADD_FAILURE() << "loaded a prefix of " << length << " bytes";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.code(), length == 0 ? 0 : 4) << length;
    }
  }
}

TEST(LexTableTest, ListsBeyondTheImageAreRefused) {
  for (const std::int32_t count : {3, std::numeric_limits<std::int32_t>::max()}) {
    Bytes image = lexImage(sampleLists());
    putWord(image, 0, static_cast<std::uint32_t>(count));
    EXPECT_EQ(messageOf([&] { LexTable(HeapImage(image).span(), "t.dfa"); }, 4),
              "Lexer0104e: Invalid table, t.dfa (list 2: missing, the image ends before it)")
        << count;
  }
  // A block of the file is checked as any block, its faults named by its list.
  Bytes image = lexImage(sampleLists());
  putWord(image, kLexFileHeaderSize + kLexBlockStateCount, 0);
  EXPECT_EQ(messageOf([&] { LexTable(HeapImage(image).span(), "t.dfa"); }, 4),
            "Lexer0104e: Invalid table, t.dfa (list 0: no states)");
}

TEST(LexTableTest, AnEmptyImageIsReportedAsNotOpened) {
  EXPECT_EQ(messageOf([] { LexTable(std::span<const unsigned char>(), "c.dfa"); }, 0),
            "Lexer0101e: Error opening file, c.dfa");
}

}  // namespace
}  // namespace morvane
