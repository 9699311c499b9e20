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

#include "engine/ExpressionList.h"
#include "parser/ParseTableFormat.h"
#include "parser/SymbolLookup.h"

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

  // The parser's lookups: the word of the state's first action entry for the
  // terminal (0 when there is none, as for an entry without a kind bit), and the
  // target of its first goto entry for the nonterminal (-1 when there is none).
  std::uint32_t actionWord(std::int32_t state, std::int32_t token) const noexcept {
    return actions_.find(state, token);
  }
  std::int32_t gotoTarget(std::int32_t state, std::int32_t nonterminal) const noexcept {
    return static_cast<std::int32_t>(gotos_.find(state, nonterminal));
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
  void buildLookups(std::int64_t cellLimit);

  std::vector<unsigned char> image_;
  std::vector<ParseProduction> productions_;
  std::vector<ParseEntry> entries_;        // every distinct record's entries
  std::vector<ParseStateRecord> records_;  // distinct records: states may share one
  std::vector<std::uint32_t> recordOfState_;
  std::vector<std::unique_ptr<LexExpressionList>> lists_;
  SymbolLookup actions_;
  SymbolLookup gotos_;
};

}  // namespace morvane
