// ParseTable: a loaded LALR(1) parse table image: productions (length and left
// side), one record per state with its actions and gotos, optional error entries
// for recovery, and embedded expression lists that resolve conflicts by reading
// further tokens. Every offset, count, entry target and list index is checked
// against the image at load time; nothing outside it is ever read. A fault raises
// code 13 ("name (reason)"), code 4 inside an embedded list. States may share a
// record; distinct records may not overlap, nor lie in the fixed part.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "lexer/LexTable.h"
#include "parser/ParseTableFormat.h"
#include "parser/SymbolIndex.h"

namespace morvane {

struct ParseEntry {
  std::uint32_t word = 0;
  std::int32_t symbol = 0;
};

// A view of one state record inside the table.
struct ParseStateRecord {
  std::uint32_t flags = 0;
  std::span<const ParseEntry> actions;
  std::span<const ParseEntry> gotos;
  bool hasErrorEntry = false;
  ParseEntry errorEntry;  // valid when hasErrorEntry: bits 0..15 the state after the error token
};

struct ParseProduction {
  std::int32_t rhsLength = 0;
  std::int32_t lhs = 0;
};

class ParseTable {
 public:
  // Loads an image held in memory; `name` only fills the %s of error messages.
  ParseTable(std::span<const unsigned char> image, const char* name);
  ~ParseTable();
  ParseTable(const ParseTable&) = delete;
  ParseTable& operator=(const ParseTable&) = delete;

  std::int32_t stateCount() const noexcept { return static_cast<std::int32_t>(recordOfState_.size()); }
  std::int32_t productionCount() const noexcept { return static_cast<std::int32_t>(productions_.size()); }
  std::int32_t lookaheadListCount() const noexcept { return static_cast<std::int32_t>(lists_.size()); }

  // Every target in the table is checked at load; an index outside raises code 15
  // (code 6 for a list).
  const ParseStateRecord& stateRecord(std::int32_t state) const;
  ParseProduction production(std::int32_t n) const;
  const LexExpressionList& lookaheadList(std::int32_t index) const;

  // The first action entry of the state for the terminal, or nullptr (an error).
  const ParseEntry* findAction(std::int32_t state, std::int32_t token) const noexcept {
    if (actionCells_ != nullptr) return findIn(state, token, &ParseStateRecord::actions);
    return find(actions_, state, token);
  }
  // The first goto entry of the state for the nonterminal, or nullptr.
  const ParseEntry* findGoto(std::int32_t state, std::int32_t nonterminal) const noexcept {
    if (gotoCells_ != nullptr) return findIn(state, nonterminal, &ParseStateRecord::gotos);
    return find(gotos_, state, nonterminal);
  }

  // The parser's lookups: the word of the state's first action entry for the
  // terminal (0 when there is none, as for an entry without a kind bit), and the
  // target of its first goto entry for the nonterminal (-1 when there is none). One
  // index into a flat state x symbol array when that fits in as many cells as the
  // image has bytes (the C table's case), else through the entry index above.
  std::uint32_t actionWord(std::int32_t state, std::int32_t token) const noexcept {
    if (actionCells_ != nullptr) {
      // Unsigned arithmetic: a symbol below the lowest wraps to a large column.
      const std::uint32_t column = static_cast<std::uint32_t>(token) - static_cast<std::uint32_t>(actionLow_);
      if (column >= actionWidth_ || static_cast<std::uint32_t>(state) >= flatStates_) return 0;
      return actionCells_[static_cast<std::size_t>(state) * actionWidth_ + column];
    }
    const ParseEntry* entry = findAction(state, token);
    return entry != nullptr ? entry->word : 0;
  }
  std::int32_t gotoTarget(std::int32_t state, std::int32_t nonterminal) const noexcept {
    if (gotoCells_ != nullptr) {
      const std::uint32_t column =
          static_cast<std::uint32_t>(nonterminal) - static_cast<std::uint32_t>(gotoLow_);
      if (column >= gotoWidth_ || static_cast<std::uint32_t>(state) >= flatStates_) return -1;
      return gotoCells_[static_cast<std::size_t>(state) * gotoWidth_ + column];
    }
    const ParseEntry* entry = findGoto(state, nonterminal);
    return entry != nullptr ? static_cast<std::int32_t>(entry->word & ActionTargetMask) : -1;
  }
  // A production's right side length and left side; the caller keeps 0 <= n <
  // productionCount() (every target in the table is checked at load).
  const ParseProduction& productionAt(std::int32_t n) const noexcept {
    return productions_[static_cast<std::size_t>(n)];
  }

  // The image as loaded, byte for byte.
  std::span<const unsigned char> image() const noexcept { return image_; }

 private:
  void load(std::span<const unsigned char> image, const char* name);
  void buildFlatLookups(std::int64_t cellLimit);
  // The record's first entry for the symbol, by walking the record: the parser's
  // own lookups go through the flat arrays; this serves the others.
  const ParseEntry* findIn(std::int32_t state, std::int32_t symbol,
                           std::span<const ParseEntry> ParseStateRecord::*entries) const noexcept {
    if (static_cast<std::uint32_t>(state) >= recordOfState_.size()) return nullptr;
    for (const ParseEntry& e : records_[recordOfState_[static_cast<std::size_t>(state)]].*entries)
      if (e.symbol == symbol) return &e;
    return nullptr;
  }
  const ParseEntry* find(const SymbolIndex& index, std::int32_t state, std::int32_t symbol) const noexcept {
    if (static_cast<std::uint32_t>(state) >= recordOfState_.size()) return nullptr;
    const std::int32_t entry = index.find(recordOfState_[static_cast<std::size_t>(state)], symbol);
    return entry < 0 ? nullptr : &entries_[static_cast<std::size_t>(entry)];
  }

  std::vector<unsigned char> image_;
  std::vector<ParseProduction> productions_;
  std::vector<ParseEntry> entries_;        // every distinct record's entries
  std::vector<ParseStateRecord> records_;  // distinct records: states may share one
  std::vector<std::uint32_t> recordOfState_;
  std::vector<std::unique_ptr<LexExpressionList>> lists_;
  SymbolIndex actions_;
  SymbolIndex gotos_;
  std::vector<std::uint32_t> actionWords_;  // states x actionWidth_; empty: not flat
  std::vector<std::int32_t> gotoTargets_;   // states x gotoWidth_; empty: not flat
  // What the lookups read: the arrays above (null when not flat), their lowest
  // symbols and widths, and the state count.
  const std::uint32_t* actionCells_ = nullptr;
  const std::int32_t* gotoCells_ = nullptr;
  std::int32_t actionLow_ = 0;
  std::uint32_t actionWidth_ = 0;
  std::int32_t gotoLow_ = 0;
  std::uint32_t gotoWidth_ = 0;
  std::uint32_t flatStates_ = 0;
};

}  // namespace morvane
