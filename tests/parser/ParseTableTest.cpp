// ParseTable: loading, the lookups, the size rule, and the refusal of malformed
// images (code 13, code 4 for embedded lists; never a read outside the image).
#include <gtest/gtest.h>

#include <limits>

#include "parser/ParseTable.h"
#include "parser/SetOfLongint.h"
#include "tests/parser/ParserHarness.h"

namespace morvane {
namespace {

using namespace testimage;
using namespace testparser;

// Three states with an error entry, a duplicate action symbol, an explicit error
// entry, and one lookahead list whose accepting states shift to 2 and reduce by 1.
ParseImage sampleTable() {
  // The tests below rely on the resulting layout: state 0 holds three actions, one goto and an
  // error entry, state 1 holds two entries and state 2 holds one.
  ParseImage table = simpleGrammar();
  // StateHasErrorEntry makes parseImage append an error entry after state 0's gotos, aimed at
  // state 2.
  table.states[0].flags = StateHasErrorEntry | StateHasSync;
  table.states[0].errorTarget = 2;
  table.states[0].actions.push_back(shiftOn(kA, 2));            // later duplicate: ignored
  table.states[0].actions.push_back({ActionSync, kSemicolon});  // explicit error entry
  // The conflict names list 0, so the list added below must exist or the loader refuses the table.
  table.states[1].actions.push_back(conflictOn(kB, 0));
  // List 0: state 0 reads kA to state 1 or kB to state 2. Accepting state 1 has token 2 (a shift
  // target), and state 2, flagged Reduce, has token 1 (a production); the loader checks both
  // against the table's counts.
  table.lists = {{{0, 0, 0, {{kA, kA, 1}, {kB, kB, 2}}},
                  {2, 0, FinalFlagAccept, {}},
                  {1, 0, FinalFlagAccept | FinalFlagReduce, {}}}};
  return table;
}

TEST(ParseTableTest, LoadsRecordsProductionsAndLists) {
  const Bytes bytes = parseImage(sampleTable());
  const HeapImage heap(bytes);
  ParseTable table(heap.span(), "t.llr");
  EXPECT_EQ(table.stateCount(), 3);
  EXPECT_EQ(table.productionCount(), 2);
  EXPECT_EQ(table.lookaheadListCount(), 1);
  EXPECT_EQ(table.production(1).rhsLength, 1);
  EXPECT_EQ(table.production(1).lhs, kS);
  const ParseStateRecord& s0 = table.stateRecord(0);
  EXPECT_EQ(s0.flags, StateHasErrorEntry | StateHasSync);
  EXPECT_EQ(s0.actions.size(), 3u);
  EXPECT_EQ(s0.gotos.size(), 1u);
  ASSERT_TRUE(s0.hasErrorEntry);
  // ActionTargetMask drops the kind bits and leaves target state 2.
  EXPECT_EQ(s0.errorEntry.word & ActionTargetMask, 2u);
  EXPECT_EQ(table.lookaheadList(0).finalRecord(2).token, 1);
  // The table keeps the image as given, byte for byte.
  EXPECT_TRUE(std::equal(table.image().begin(), table.image().end(), bytes.begin(), bytes.end()));

  // The first entry for a symbol wins; a symbol without one is an error.
  EXPECT_EQ(table.actionWord(0, kA), ActionShift | 1);
  // The sync entry comes back as stored, not as an error.
  EXPECT_EQ(table.actionWord(0, kSemicolon), ActionSync);
  // State 0 has no action on kB, so the lookup gives 0.
  EXPECT_EQ(table.actionWord(0, kB), 0u);
  EXPECT_EQ(table.actionWord(1, kB), ActionConflict | 0);
  EXPECT_EQ(table.gotoTarget(0, kS), 2);
  EXPECT_EQ(table.gotoTarget(0, kA), -1);  // actions and gotos are apart
  // kS appears only among gotos, so no action is found for it.
  EXPECT_EQ(table.actionWord(0, kS), 0u);
  EXPECT_EQ(table.actionWord(3, kA), 0u);  // no such state
  // For an unknown state gotoTarget gives -1, where actionWord gives 0.
  EXPECT_EQ(table.gotoTarget(3, kS), -1);
  // Only list 0 exists, so index 1 raises code 6.
  EXPECT_EQ(messageOf([&] { table.lookaheadList(1); }, 6), "Lexer0106e: Invalid expression list index, 1");
}

// The first entry of the state's record for the symbol, by walking the record.
const ParseEntry* firstOf(std::span<const ParseEntry> entries, std::int32_t symbol) {
  // Reference lookup: a plain scan that returns the first match, so a later duplicate never wins,
  // and null when the symbol is absent.
  for (const ParseEntry& e : entries)
    if (e.symbol == symbol) return &e;
  return nullptr;
}

// The sample as loaded with dense lookups, and with symbols so far apart that the
// dense rows would be bigger than the image: hashed lookups.
std::vector<ParseImage> narrowAndWide(const ParseImage& sample) {
  ParseImage wide = sample;
  // Symbols at ±2000000000 stretch state 0's action range over about 4 × 10^9 values.
  wide.states[0].actions.push_back(shiftOn(2000000000, 1));
  wide.states[0].actions.push_back(shiftOn(-2000000000, 0));
  wide.states[1].gotos.push_back(gotoOn(kS + 1000000, 0));
  // State 1 gets a goto on kS to 1, then a second one to 2 that must lose.
  wide.states[1].gotos.push_back(gotoOn(kS, 1));
  wide.states[1].gotos.push_back(gotoOn(kS, 2));  // later duplicate
  return {sample, wide};
}

TEST(ParseTableTest, LookupsFindTheFirstEntryForNarrowAndWideSymbolRanges) {
  for (const ParseImage& sample : narrowAndWide(sampleTable())) {
    const HeapImage heap(parseImage(sample));
    const ParseTable table(heap.span(), "t.llr");
    // Running from -1 to stateCount takes in one unknown state beyond each end.
    for (std::int32_t state = -1; state <= table.stateCount(); ++state) {
      const bool known = state >= 0 && state < table.stateCount();
      for (std::int32_t symbol : std::initializer_list<std::int32_t>{
               -2000000000, -2, -1, 0, kA, kB, kSemicolon, kX, kS, kS + 1, kS + 1000000, 2000000000}) {
        // For unknown states the expected answers are 0 and -1, since firstOf has no record to
        // scan.
        const ParseEntry* action = known ? firstOf(table.stateRecord(state).actions, symbol) : nullptr;
        const ParseEntry* go = known ? firstOf(table.stateRecord(state).gotos, symbol) : nullptr;
        EXPECT_EQ(table.actionWord(state, symbol), action ? action->word : 0u) << state << " " << symbol;
        EXPECT_EQ(table.gotoTarget(state, symbol),
                  go ? static_cast<std::int32_t>(go->word & ActionTargetMask) : -1)
            << state << " " << symbol;
      }
    }
  }
}

TEST(ParseTableTest, StatesMaySharePlacedRecords) {
  for (const ParseImage& sample : narrowAndWide(simpleGrammar())) {
    Bytes bytes = parseImage(sample);
    // State 2's offset word, the third in the table, is set to state 0's, so both states name one
    // record. Identical offsets load, while the partial overlaps among the malformed cases are
    // refused.
    putWord(bytes, kParseHeaderSize + 4 * 2, static_cast<std::uint32_t>(wordAt(bytes, kParseHeaderSize)));
    ParseTable table(HeapImage(bytes).span(), "t.llr");
    // State 2 now answers exactly as state 0 does.
    EXPECT_EQ(table.actionWord(2, kA), ActionShift | 1);
    EXPECT_EQ(table.gotoTarget(2, kS), 2);
  }
}

TEST(ParseTableTest, FixedPartUpTo65535BytesLoads) {
  // 20 + 8 x 8188 + 4 x states: 65532 with two states, 65536 with three.
  for (const auto& [states, loads] : {std::pair{2, true}, {3, false}}) {
    ParseImage table;
    // 8188 productions of 8 bytes fill 65504 bytes of the production table.
    table.productions.assign(8188, {1, kS});
    // Every state reduces by the last production, 8187, and goes to state 1 on kS, so all targets
    // are known and only size can fail. Records are not counted: the two-state image loads
    // although its records lie past byte 65532.
    table.states.assign(static_cast<std::size_t>(states),
                        ParseState{0, {reduceOn(kA, 8187)}, {gotoOn(kS, 1)}});
    const HeapImage heap(parseImage(table));
    if (loads)
      EXPECT_EQ(ParseTable(heap.span(), "t.llr").productionCount(), 8188);
    else
      EXPECT_EQ(messageOf([&] { ParseTable(heap.span(), "t.llr"); }, 14), "Parser0112e: Table too big");
  }
}

TEST(ParseTableTest, HeaderFaults) {
  Bytes bytes = parseImage(simpleGrammar());
  // A lexer magic in place of the parse magic is refused with no reason appended.
  putWord(bytes, 0, kLexTableMagic);
  EXPECT_EQ(messageOf([&] { ParseTable(HeapImage(bytes).span(), "t.llr"); }, 13),
            "Parser0111e: Error reading table, t.llr");
  EXPECT_EQ(messageOf([] { ParseTable(std::span<const unsigned char>(), "t.llr"); }, 13),
            "Parser0111e: Error reading table, t.llr (image empty)");
  // One production, no states and no lists.
  const HeapImage noStates(parseImage({{{2, 0}}, {}, {}}));
  EXPECT_EQ(messageOf([&] { ParseTable(noStates.span(), "t.llr"); }, 13),
            "Parser0111e: Error reading table, t.llr (no states)");
}

TEST(ParseTableTest, EveryTruncationIsRefused) {
  const ParseImage sample = sampleTable();
  const Bytes bytes = parseImage(sample);
  // The list block is appended last, so it starts its own size before the end.
  const std::size_t listAt = bytes.size() - lexBlock(sample.lists[0]).size();
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const HeapImage heap(bytes, length);
    try {
      ParseTable table(heap.span(), "t.llr");
      ADD_FAILURE() << "loaded a prefix of " << length << " bytes";
    } catch (const EngineError& e) {
      // A cut before the list is refused by the parse loader with code 13; a cut inside the list
      // is refused by the list loader with code 4. Length 0 takes the empty-image path.
      EXPECT_EQ(e.code(), length < listAt ? 13 : 4) << length << ": " << e.what();
    }
  }
}

TEST(ParseTableTest, MalformedImagesAreRefusedWithTheirReason) {
  const ParseImage sample = sampleTable();
  // Offsets of the sample's parts: the state offset table, the production table, each record (12
  // bytes of leading words plus 8 per entry) and the list block after record 2.
  const std::size_t offsets = kParseHeaderSize;
  const std::size_t productions = offsets + 4 * 3;
  const std::size_t record0 = stateRecordsAt(sample);
  // State 0 holds 3 actions, 1 goto and the error entry.
  const std::size_t record1 = record0 + 12 + 8 * (3 + 1 + 1);
  const std::size_t record2 = record1 + 12 + 8 * 2;
  const std::size_t list = record2 + 12 + 8;
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Patch {
    std::size_t at;
    std::int32_t value;
    int code;
    const char* reason;
  };
  // Within a record, +4 is the goto count, +8 the action count and the entries start at +12. So
  // record0 + 12 + 24 is the goto after three actions, and + 32 is the error entry. Final records
  // are seven words, so kFinalsAt + 28 and + 56 are the token words of list states 1 and 2. Word 4
  // set to 2 | 2 << 16 claims a second list that is not there.
  const Patch patches[] = {
      {12, 0, 13, " (state records offset is not 20 + 4 x states + 8 x productions)"},
      {16, 20, 13, " (production table offset is not 20 + 4 x states)"},
      {productions + 8, -1, 13, " (production 1 has a negative length)"},
      {offsets + 4, 0, 13, " (record of state 1 outside the image)"},
      {offsets + 4, -1, 13, " (record of state 1 outside the image)"},
      {offsets + 4, static_cast<std::int32_t>(productions), 13, " (record of state 1 outside the image)"},
      {offsets + 4, static_cast<std::int32_t>(record0 + 40), 13, " (records of states 0 and 1 overlap)"},
      {record1 + 8, kMax, 13, " (record of state 1 outside the image)"},
      {record1 + 8, -1, 13, " (record of state 1 outside the image)"},
      {record1 + 4, 9, 13, " (records of states 1 and 2 overlap)"},
      {record0 + 12, static_cast<std::int32_t>(ActionShift | 3), 13, " (state 0: shift to unknown state 3)"},
      {record1 + 12, static_cast<std::int32_t>(ActionReduce | 2), 13,
       " (state 1: reduce by unknown production 2)"},
      {record1 + 20, static_cast<std::int32_t>(ActionConflict | 1), 13,
       " (state 1: unknown lookahead list 1)"},
      {record0 + 12 + 24, 0xFFFF, 13, " (state 0: goto to unknown state 65535)"},
      {record0 + 12 + 32, 3, 13, " (state 0: error entry to unknown state 3)"},
      {list + kFinalsAt + 28, 3, 13, " (lookahead list 0, state 1: shift to unknown state 3)"},
      {list + kFinalsAt + 56, 2, 13, " (lookahead list 0, state 2: reduce by unknown production 2)"},
      {list, 0, 4, ""},
      {list + 40, 0, 4, " (lookahead list 0: no states)"},
      {4, 2 | 2 << 16, 4, " (lookahead list 1: header truncated)"},
  };
  // Each patch goes into a fresh image, so faults never combine.
  for (const Patch& patch : patches) {
    Bytes bytes = parseImage(sample);
    putWord(bytes, patch.at, static_cast<std::uint32_t>(patch.value));
    const HeapImage heap(bytes);
    // Code 4 carries the list loader's wording and code 13 the parse loader's; the parenthesised
    // reason is appended to either.
    const std::string text =
        patch.code == 4 ? "Lexer0104e: Invalid table, t.llr" : "Parser0111e: Error reading table, t.llr";
    EXPECT_EQ(messageOf([&] { ParseTable(heap.span(), "t.llr"); }, patch.code), text + patch.reason)
        << "word at " << patch.at << " = " << patch.value;
  }
}

TEST(ParseTableTest, AnEmptyImageIsRefused) {
  // The name passed in is echoed in the message.
  EXPECT_EQ(messageOf([] { ParseTable(std::span<const unsigned char>(), "c.llr"); }, 13),
            "Parser0111e: Error reading table, c.llr (image empty)");
}

TEST(SetOfLongintTest, AddsOnceAndGrowsBy16) {
  SetOfLongint set(16, 16);
  // Sixteen distinct values (-5, -2, … 40) fill the set. Adding a duplicate returns false and
  // changes nothing; only the seventeenth distinct value raises capacity from 16 to 32.
  for (std::int32_t v = 0; v < 16; ++v) EXPECT_TRUE(set.add(v * 3 - 5));
  EXPECT_FALSE(set.add(-5));
  EXPECT_EQ(set.count(), 16);
  EXPECT_EQ(set.capacity(), 16);
  EXPECT_TRUE(set.add(1000));
  EXPECT_EQ(set.capacity(), 32);
  EXPECT_EQ(set.count(), 17);
  // Values keep the order in which they were added.
  for (std::int32_t v = 0; v < 16; ++v) EXPECT_EQ(set[v], v * 3 - 5);
  EXPECT_EQ(set[16], 1000);
  EXPECT_TRUE(set.contains(1000));
  EXPECT_FALSE(set.contains(1001));
}

}  // namespace
}  // namespace morvane
