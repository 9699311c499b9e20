// SymbolIndex: building the dense rows or the hash; the first entry of a
// record for a symbol is the one kept.
#include "parser/SymbolIndex.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "parser/ParseTable.h"

namespace morvane {

void SymbolIndex::build(const std::vector<std::span<const ParseEntry>>& records, const ParseEntry* base,
                        std::int64_t cellLimit) {
  // Starting at the extremes lets the first symbol seen set both bounds.
  std::int64_t low = std::numeric_limits<std::int64_t>::max();
  std::int64_t high = std::numeric_limits<std::int64_t>::min();
  std::size_t entries = 0;
  for (const auto& record : records) {
    for (const ParseEntry& e : record) {
      low = std::min<std::int64_t>(low, e.symbol);
      high = std::max<std::int64_t>(high, e.symbol);
    }
    entries += record.size();
  }
  dense_.clear();
  slots_.clear();
  // With no entries, a single zero cell and width 0 make find take the dense path and answer -1
  // for every symbol.
  if (entries == 0) {
    width_ = 0;
    dense_.assign(1, 0);  // every lookup falls outside the (empty) range
    return;
  }
  const std::int64_t width = high - low + 1;
  // Dense rows are chosen when records times width fits in cellLimit, tested by division so the
  // product cannot overflow; 3 records with symbols 5 to 14 give width 10 and go dense when
  // cellLimit is at least 30.
  if (width <= cellLimit / std::max<std::int64_t>(static_cast<std::int64_t>(records.size()), 1)) {
    low_ = low;
    width_ = static_cast<std::uint64_t>(width);
    dense_.assign(records.size() * width_, 0);
    for (std::size_t r = 0; r < records.size(); ++r) {
      for (const ParseEntry& e : records[r]) {
        std::uint32_t& cell = dense_[r * width_ + static_cast<std::uint64_t>(e.symbol - low_)];
        // Cells hold the index plus 1, so 0 means none, and only an empty cell is written, so the
        // record's first entry for a symbol wins.
        if (cell == 0) cell = static_cast<std::uint32_t>(&e - base) + 1;
      }
    }
    return;
  }
  std::size_t capacity = 16;
  while (capacity < 2 * entries) capacity *= 2;
  slots_.assign(capacity, {});
  // The home slot is the top log2(capacity) bits of the multiplied key: 64 slots give shift 58.
  shift_ = 64 - std::countr_zero(capacity);
  const std::size_t mask = capacity - 1;
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (const ParseEntry& e : records[r]) {
      // keyOf adds 1 to the record, so no real key is 0, the empty mark.
      const std::uint64_t key = keyOf(static_cast<std::uint32_t>(r), e.symbol);
      for (std::size_t i = home(key);; i = (i + 1) & mask) {
        if (slots_[i].key == key) break;  // a later entry for the symbol: the first one stays
        if (slots_[i].key == 0) {
          slots_[i] = {key, static_cast<std::uint32_t>(&e - base)};
          break;
        }
      }
    }
  }
}

std::int32_t SymbolIndex::findHashed(std::uint32_t record, std::int32_t symbol) const noexcept {
  const std::uint64_t key = keyOf(record, symbol);
  const std::size_t mask = slots_.size() - 1;
  // Linear probing from the home slot, wrapping through the mask, ends at the matching key or at
  // an empty slot.
  for (std::size_t i = home(key);; i = (i + 1) & mask) {
    if (slots_[i].key == key) return static_cast<std::int32_t>(slots_[i].entry);
    if (slots_[i].key == 0) return -1;
  }
}

}  // namespace morvane
