// The parse table image: written from an LalrTable in the layout of
// parser/ParseTableFormat.h, and read back through the parser's own loader for the
// tool's --stats, for tests and to check every image the generator makes.
#include "tools/tablegen/lalr/ParserImage.h"

#include "engine/EngineError.h"
#include "parser/ParseTable.h"
#include "parser/ParseTableFormat.h"
#include "support/LittleEndian.h"

namespace morvane::tablegen {

namespace lalr {

// Works in three passes: the offset of every part, then the header, the state-offset table and the
// production table, then each state's record with its actions followed by its gotos.
std::vector<unsigned char> writeParserImage(const Grammar& g, const LalrTable& table) {
  const auto productions = static_cast<std::uint32_t>(g.productions.size());
  const auto states = static_cast<std::uint32_t>(table.states.size());
  // The loader's limits: 16-bit targets and counts, and the fixed part of the image.
  if (states > ActionTargetMask)
    throw DefinitionError(0, std::to_string(states) + " states: at most 65535 fit");
  if (productions > ActionTargetMask)
    throw DefinitionError(0, std::to_string(productions) + " productions: at most 65535 fit");
  // The state-offset table, 4 bytes per state, follows the header, the production table follows
  // that, and the records come after both; with s states and p productions the records begin at
  // kParseHeaderSize + 4*s + kParseProductionSize*p.
  const std::uint32_t productionOffset = kParseHeaderSize + 4 * states;
  const std::uint32_t recordsOffset = productionOffset + kParseProductionSize * productions;
  if (recordsOffset > static_cast<std::uint32_t>(kParseMaxFixedPart))
    throw DefinitionError(0, "the table is too big: its state records would begin at offset " +
                                 std::to_string(recordsOffset) + ", beyond 65535");
  // Each record is a fixed header plus one entry per action and goto: a state with 3 actions and 2
  // gotos takes kParseRecordHeaderSize + 5 * kParseEntrySize bytes. recordAt holds each record's
  // start, in state order.
  std::uint32_t size = recordsOffset;
  std::vector<std::uint32_t> recordAt;
  for (const TableState& s : table.states) {
    recordAt.push_back(size);
    size += kParseRecordHeaderSize +
            kParseEntrySize * static_cast<std::uint32_t>(s.actions.size() + s.gotos.size());
  }

  std::vector<unsigned char> image(size);
  // Every field is one 32-bit word written through writeLe32 at a byte offset into image, which
  // was sized to the full total above.
  auto put = [&](std::uint32_t at, std::uint32_t value) { writeLe32(image.data() + at, value); };
  put(kParseMagic, kParseTableMagic);
  put(kParseCounts, productions);  // no embedded lists: the high half stays 0
  put(kParseStateCount, states);
  put(kParseRecordsOffset, recordsOffset);
  put(kParseProductionsOffset, productionOffset);
  for (std::uint32_t s = 0; s < states; ++s) put(kParseHeaderSize + 4 * s, recordAt[s]);
  for (const Production& p : g.productions) {
    // Rows are placed by production number, not by their order in g.productions.
    const std::uint32_t at = productionOffset + kParseProductionSize * static_cast<std::uint32_t>(p.number);
    put(at + kParseProductionRhsLength, static_cast<std::uint32_t>(p.rhs.size()));
    // Production 0 gets left side 0; every other production records its left side as the symbol's
    // number, not its SymbolIndex.
    put(at + kParseProductionLhs, p.number == 0 ? 0 : static_cast<std::uint32_t>(g.symbols[p.lhs].number));
  }
  for (std::uint32_t s = 0; s < states; ++s) {
    const TableState& state = table.states[s];
    const std::uint32_t at = recordAt[s];
    put(at + kParseRecordFlags, 0);  // the table carries no error-recovery information
    put(at + kParseRecordGotoCount, static_cast<std::uint32_t>(state.gotos.size()));
    put(at + kParseRecordActionCount, static_cast<std::uint32_t>(state.actions.size()));
    // entry moves on by one entry size with each putEntry, so the actions fill the record first
    // and the gotos follow, in the order the counts above describe.
    std::uint32_t entry = at + kParseRecordHeaderSize;
    auto putEntry = [&](std::uint32_t word, SymbolIndex symbol) {
      put(entry + kParseEntryWord, word);
      put(entry + kParseEntrySymbol, static_cast<std::uint32_t>(g.symbols[symbol].number));
      entry += kParseEntrySize;
    };
    for (const Action& a : state.actions) {
      switch (a.kind) {
        case ActionKind::Shift:
          // Shift and reduce put their target, a state or a production, in the word together with
          // the kind bit; accept has only its bit.
          putEntry(ActionShift | static_cast<std::uint32_t>(a.target), a.symbol);
          break;
        case ActionKind::Reduce:
          putEntry(ActionReduce | static_cast<std::uint32_t>(a.target), a.symbol);
          break;
        case ActionKind::Accept:
          putEntry(ActionAccept, a.symbol);
          break;
      }
    }
    // A goto's word is the bare target state, with no kind bit.
    for (const Goto& go : state.gotos) putEntry(static_cast<std::uint32_t>(go.target), go.symbol);
  }
  return image;
}

}  // namespace lalr

// Loads the bytes with the parser's own ParseTable, so an image is checked by the loader the
// parser uses, then copies the productions, the state records and any error entry into plain
// ParserImage values.
ParserImage readParserImage(std::span<const unsigned char> bytes) {
  try {
    const ParseTable table(bytes, "the image");
    ParserImage image;
    image.listCount = table.lookaheadListCount();
    for (std::int32_t p = 0; p < table.productionCount(); ++p)
      image.productions.push_back({table.production(p).rhsLength, table.production(p).lhs});
    for (std::int32_t s = 0; s < table.stateCount(); ++s) {
      const ParseStateRecord& record = table.stateRecord(s);
      ParserImageState state;
      state.flags = record.flags;
      for (const ParseEntry& e : record.actions) state.actions.push_back({e.word, e.symbol});
      for (const ParseEntry& e : record.gotos) state.gotos.push_back({e.word, e.symbol});
      if (record.hasErrorEntry)
        state.errorEntry = ParserImageEntry{record.errorEntry.word, record.errorEntry.symbol};
      image.states.push_back(std::move(state));
    }
    return image;
  } catch (const EngineError& e) {
    throw DefinitionError(0, std::string("malformed parse image: ") + e.what());
  }
}

// Counts the loaded image's entries by kind and returns them as name: value lines, ending with the
// image's size in bytes.
std::string parserImageStats(std::span<const unsigned char> bytes) {
  const ParserImage image = readParserImage(bytes);
  std::size_t shifts = 0, reductions = 0, accepts = 0, conflicts = 0, gotos = 0, errorEntries = 0;
  for (const ParserImageState& s : image.states) {
    for (const ParserImageEntry& a : s.actions) {
      // The bits are tested in this order, so a word carrying more than one kind bit counts as the
      // first one found; a word with none of the four counts as an explicit error action.
      if (a.word & ActionShift)
        ++shifts;
      else if (a.word & ActionReduce)
        ++reductions;
      else if (a.word & ActionAccept)
        ++accepts;
      else if (a.word & ActionConflict)
        ++conflicts;
      else
        ++errorEntries;  // an explicit error action
    }
    gotos += s.gotos.size();
    // A state's separate error entry is counted together with the explicit error actions.
    if (s.errorEntry) ++errorEntries;
  }
  return "productions: " + std::to_string(image.productions.size()) +
         "\nstates: " + std::to_string(image.states.size()) + "\nshifts: " + std::to_string(shifts) +
         "\nreductions: " + std::to_string(reductions) + "\naccepts: " + std::to_string(accepts) +
         "\nconflicts: " + std::to_string(conflicts) + "\ngotos: " + std::to_string(gotos) +
         "\nerror_entries: " + std::to_string(errorEntries) + "\nbytes: " + std::to_string(bytes.size()) +
         "\n";
}

}  // namespace morvane::tablegen
