// Loading of parse table images: the fixed part, the production table, the state
// records and the embedded lookahead lists, every offset, count and target checked
// against the image; then the action and goto lookups (SymbolLookup).
#include "parser/ParseTable.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "engine/EngineError.h"
#include "engine/TableImage.h"

namespace morvane {
namespace {

// Marks the image as malformed by raising the table-reading error with the name and the reason
// joined by nameWithReason; being noreturn, it lets each check below be a single if with no else.
[[noreturn]] void raiseMalformed(const char* name, const std::string& reason) {
  throw EngineError(code::kErrorReadingTable, msg::kErrorReadingTable, nameWithReason(name, reason).c_str());
}

// Formats a state index for messages, e.g. 7 gives "state 7".
std::string stateText(std::int64_t state) { return "state " + std::to_string(state); }

}  // namespace

// All loading happens in load, so a fault raises out of the constructor and no partly loaded table
// is ever built.
ParseTable::ParseTable(std::span<const unsigned char> image, const char* name) { load(image, name); }

ParseTable::~ParseTable() = default;

// The steps run in a fixed order: header, productions, record placement, entries, lookahead lists,
// lookups. Each step relies on the counts and offsets the earlier steps have checked.
void ParseTable::load(std::span<const unsigned char> bytes, const char* name) {
  try {
    const TableImage image(bytes);
    if (image.size() == 0) raiseMalformed(name, "image empty");
    if (!image.contains(0, 4)) raiseMalformed(name, "header truncated");
    // A wrong magic number raises with the name alone and no reason in parentheses, unlike every
    // other fault here.
    if (image.word(kParseMagic) != kParseTableMagic)
      throw EngineError(code::kErrorReadingTable, msg::kErrorReadingTable, name ? name : "");
    if (!image.contains(0, kParseHeaderSize)) raiseMalformed(name, "header truncated");

    // One header word carries two 16-bit counts, so the production count and the list count are
    // each at most 65535.
    const std::int64_t productionCount = image.word(kParseCounts) & 0xFFFF;
    const std::int64_t listCount = image.word(kParseCounts) >> 16;
    const std::int64_t stateCount = image.word(kParseStateCount);
    // Worked in 64 bits, so a state count of up to 2^32-1 cannot overflow. For example, 3
    // productions and 10 states give 20 + 24 + 40 = 84.
    const std::int64_t fixedPart = kParseHeaderSize + kParseProductionSize * productionCount + 4 * stateCount;
    if (fixedPart > kParseMaxFixedPart) throw EngineError(code::kTableTooBig, msg::kTableTooBig);
    if (stateCount == 0) raiseMalformed(name, "no states");
    // With 10 states the production table must start at 60, right after the state offsets.
    if (image.word(kParseProductionsOffset) != kParseHeaderSize + 4 * stateCount)
      raiseMalformed(name, "production table offset is not 20 + 4 x states");
    // The records offset must equal fixedPart, which is 84 in the example above.
    if (image.word(kParseRecordsOffset) != fixedPart)
      raiseMalformed(name, "state records offset is not 20 + 4 x states + 8 x productions");
    if (!image.contains(0, fixedPart))
      raiseMalformed(name, "image ends inside the state offsets or productions");

    // Productions.
    const std::int64_t productionsAt = kParseHeaderSize + 4 * stateCount;
    productions_.resize(static_cast<std::size_t>(productionCount));
    for (std::int64_t n = 0; n < productionCount; ++n) {
      ParseProduction& p = productions_[static_cast<std::size_t>(n)];
      const std::int64_t at = productionsAt + kParseProductionSize * n;
      // The brace order follows ParseProduction's fields: the right side length first, then the
      // left side.
      p = {image.signedWord(at + kParseProductionRhsLength), image.signedWord(at + kParseProductionLhs)};
      if (p.rhsLength < 0) raiseMalformed(name, "production " + std::to_string(n) + " has a negative length");
    }

    // State records: inside the image after the fixed part. States may share a
    // record; distinct records may not overlap.
    struct Placed {
      // begin and end bound the whole record, including any error entry. state is the index the
      // record was reached from.
      std::int64_t begin, end, state;
    };
    std::vector<Placed> placed(static_cast<std::size_t>(stateCount));
    for (std::int64_t k = 0; k < stateCount; ++k) {
      // The offset of state k's record comes from the offset table that directly follows the
      // 20-byte header.
      const std::int64_t at = image.word(kParseHeaderSize + 4 * k);
      if (at < fixedPart || !image.contains(at, kParseRecordHeaderSize))
        raiseMalformed(name, "record of " + stateText(k) + " outside the image");
      // For example, 2 gotos, 3 actions and the error flag make 6 entries, so the record spans 12
      // + 48 = 60 bytes. The sum is taken in 64 bits so that two 32-bit counts cannot wrap.
      const std::int64_t extra = (image.word(at + kParseRecordFlags) & StateHasErrorEntry) ? 1 : 0;
      const std::int64_t entries = std::int64_t{image.word(at + kParseRecordGotoCount)} +
                                   image.word(at + kParseRecordActionCount) + extra;
      if (!image.contains(at, kParseRecordHeaderSize + kParseEntrySize * entries))
        raiseMalformed(name, "record of " + stateText(k) + " outside the image");
      placed[static_cast<std::size_t>(k)] = {at, at + kParseRecordHeaderSize + kParseEntrySize * entries, k};
    }
    // The copy is sorted by offset, with ties broken by state. States that share a record end up
    // adjacent, the lowest one first. placed itself stays indexed by state for the reads below.
    std::vector<Placed> byOffset = placed;
    std::sort(byOffset.begin(), byOffset.end(), [](const Placed& a, const Placed& b) {
      return a.begin != b.begin ? a.begin < b.begin : a.state < b.state;
    });
    recordOfState_.resize(static_cast<std::size_t>(stateCount));
    std::vector<std::int64_t> firstStateOfRecord;
    std::int64_t entryTotal = 0;
    for (std::size_t i = 0; i < byOffset.size(); ++i) {
      const Placed& p = byOffset[i];
      // An equal begin means the same bytes, and so the same counts and end. The state simply
      // takes the record index of its neighbour.
      if (i > 0 && p.begin == byOffset[i - 1].begin) {
        recordOfState_[static_cast<std::size_t>(p.state)] =
            recordOfState_[static_cast<std::size_t>(byOffset[i - 1].state)];
        continue;
      }
      // Comparing with the previous record is enough. Because begins are sorted, every earlier
      // record ends at or before the previous one's begin once that pair has passed.
      if (i > 0 && p.begin < byOffset[i - 1].end) {
        const auto [low, high] = std::minmax(p.state, byOffset[i - 1].state);
        raiseMalformed(
            name, "records of states " + std::to_string(low) + " and " + std::to_string(high) + " overlap");
      }
      // Records are numbered in offset order. firstStateOfRecord keeps the state through which
      // each record is read.
      recordOfState_[static_cast<std::size_t>(p.state)] =
          static_cast<std::uint32_t>(firstStateOfRecord.size());
      firstStateOfRecord.push_back(p.state);
      // This count includes the error entry, which is kept in the record itself rather than in
      // entries_.
      entryTotal += (p.end - p.begin - kParseRecordHeaderSize) / kParseEntrySize;
    }

    // Entries of each distinct record, with every target checked.
    entries_.reserve(static_cast<std::size_t>(entryTotal));
    struct Range {
      // actions and gotos are the indexes in entries_ where each run starts, and count is the
      // number of gotos.
      std::size_t actions, gotos, count;
    };
    std::vector<Range> ranges;
    records_.resize(firstStateOfRecord.size());
    for (std::size_t r = 0; r < firstStateOfRecord.size(); ++r) {
      const std::int64_t state = firstStateOfRecord[r];
      const std::int64_t at = placed[static_cast<std::size_t>(state)].begin;
      // Built only for a fault: every state would otherwise pay for a string.
      const auto where = [state] { return stateText(state) + ": "; };
      const std::uint32_t flags = image.word(at + kParseRecordFlags);
      const std::int64_t gotoCount = image.word(at + kParseRecordGotoCount);
      const std::int64_t actionCount = image.word(at + kParseRecordActionCount);
      const std::size_t first = entries_.size();
      // Entry indexes run through the actions first, then the gotos, then the error entry.
      auto entryAt = [&](std::int64_t index) {
        const std::int64_t e = at + kParseRecordHeaderSize + kParseEntrySize * index;
        return ParseEntry{image.word(e + kParseEntryWord), image.signedWord(e + kParseEntrySymbol)};
      };
      for (std::int64_t i = 0; i < actionCount; ++i) {
        const ParseEntry e = entryAt(i);
        // The checks follow the precedence used by lookupAction. Shift is checked before reduce,
        // then accept, then conflict, so only the kind that will actually be taken has its target
        // checked.
        const std::int64_t target = e.word & ActionTargetMask;
        if ((e.word & ActionShift) && target >= stateCount)
          raiseMalformed(name, where() + "shift to unknown state " + std::to_string(target));
        if (!(e.word & ActionShift) && (e.word & ActionReduce) && target >= productionCount)
          raiseMalformed(name, where() + "reduce by unknown production " + std::to_string(target));
        if (!(e.word & (ActionShift | ActionReduce | ActionAccept)) && (e.word & ActionConflict) &&
            target >= listCount)
          raiseMalformed(name, where() + "unknown lookahead list " + std::to_string(target));
        entries_.push_back(e);
      }
      for (std::int64_t i = 0; i < gotoCount; ++i) {
        // Only a goto's target is checked. Its symbol is kept as read.
        const ParseEntry e = entryAt(actionCount + i);
        if ((e.word & ActionTargetMask) >= stateCount)
          raiseMalformed(name,
                         where() + "goto to unknown state " + std::to_string(e.word & ActionTargetMask));
        entries_.push_back(e);
      }
      ParseStateRecord& record = records_[r];
      record.flags = flags;
      if (flags & StateHasErrorEntry) {
        record.hasErrorEntry = true;
        record.errorEntry = entryAt(actionCount + gotoCount);
        if ((record.errorEntry.word & ActionTargetMask) >= stateCount)
          raiseMalformed(name, where() + "error entry to unknown state " +
                                   std::to_string(record.errorEntry.word & ActionTargetMask));
      }
      // The actions run from first up to first + actionCount, and the gotos follow them directly.
      ranges.push_back(
          {first, first + static_cast<std::size_t>(actionCount), static_cast<std::size_t>(gotoCount)});
    }
    // The entries no longer move: the spans can point into them.
    for (std::size_t r = 0; r < records_.size(); ++r) {
      // The length of the action span, gotos - actions, equals actionCount.
      records_[r].actions = std::span<const ParseEntry>(entries_.data() + ranges[r].actions,
                                                        ranges[r].gotos - ranges[r].actions);
      records_[r].gotos = std::span<const ParseEntry>(entries_.data() + ranges[r].gotos, ranges[r].count);
    }

    // Lookahead lists, right after the record of the last state.
    std::int64_t listAt = placed.back().end;
    for (std::int64_t i = 0; i < listCount; ++i) {
      const std::string context = "lookahead list " + std::to_string(i);
      auto list = std::make_unique<LexExpressionList>(
          bytes.subspan(static_cast<std::size_t>(std::min(listAt, image.size()))), name, context);
      for (std::int32_t d = 0; d < list->stateCount(); ++d) {
        const LexFinalRecord& f = list->finalRecord(d);
        // Only accepting states decide. Their token is a production to reduce by, or a state to
        // shift to, just as conflictStep uses it.
        if (!(f.flags & FinalFlagAccept)) continue;
        const bool reduce = f.flags & FinalFlagReduce;
        if (f.token < 0 || f.token >= (reduce ? productionCount : stateCount))
          raiseMalformed(name, context + ", " + stateText(d) + ": " +
                                   (reduce ? "reduce by unknown production " : "shift to unknown state ") +
                                   std::to_string(f.token));
      }
      listAt += list->blockSize();
      lists_.push_back(std::move(list));
    }

    // The lookups may take as many cells as the image has bytes.
    buildLookups(image.size());
    // The bytes are copied only after every check has passed.
    image_.assign(bytes.begin(), bytes.end());
  } catch (const std::bad_alloc&) {
    // Any allocation failure during loading becomes the out-of-memory error. An EngineError raised
    // by a check passes through unchanged.
    throw EngineError(code::kOutOfMemory, msg::kOutOfMemory);
  }
}

// Each distinct record gives one row, and recordOfState_ maps every state to its row.
void ParseTable::buildLookups(std::int64_t cellLimit) {
  std::vector<std::span<const ParseEntry>> actionRows, gotoRows;
  for (const ParseStateRecord& record : records_) {
    actionRows.push_back(record.actions);
    gotoRows.push_back(record.gotos);
  }
  // The action value is the whole word. Its default of 0 has no kind bit, so lookupAction treats a
  // missing entry as Error.
  actions_.build(
      actionRows, recordOfState_, [](const ParseEntry& e) { return e.word; }, 0, cellLimit);
  // The goto value is the bare target. The default of all ones becomes -1 when gotoTarget casts
  // it, and gotoState and pushGoto reject that value.
  gotos_.build(
      gotoRows, recordOfState_, [](const ParseEntry& e) { return e.word & ActionTargetMask; },
      static_cast<std::uint32_t>(-1), cellLimit);
}

const ParseStateRecord& ParseTable::stateRecord(std::int32_t state) const {
  if (state < 0 || state >= stateCount()) throw EngineError(code::kParseFailed, msg::kParseFailed);
  // States that share a record get a reference to the same ParseStateRecord.
  return records_[recordOfState_[static_cast<std::size_t>(state)]];
}

ParseProduction ParseTable::production(std::int32_t n) const {
  if (n < 0 || n >= productionCount()) throw EngineError(code::kParseFailed, msg::kParseFailed);
  return productions_[static_cast<std::size_t>(n)];
}

const LexExpressionList& ParseTable::lookaheadList(std::int32_t index) const {
  if (index < 0 || index >= lookaheadListCount())
    throw EngineError(code::kInvalidListIndex, msg::kInvalidListIndex, index);
  return *lists_[static_cast<std::size_t>(index)];
}

}  // namespace morvane
