// SymbolLookup: choosing and building the dense rows or the hash; the first entry of
// a record for a symbol is the one kept.
#include "parser/SymbolLookup.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "parser/ParseTable.h"

namespace morvane {

void SymbolLookup::build(std::span<const std::span<const ParseEntry>> records,
                         std::span<const std::uint32_t> recordOfState, ValueOf valueOf, std::uint32_t missing,
                         std::int64_t cellLimit) {
  missing_ = missing;
  states_ = static_cast<std::uint32_t>(recordOfState.size());
  std::int64_t low = std::numeric_limits<std::int64_t>::max();
  std::int64_t high = std::numeric_limits<std::int64_t>::min();
  std::size_t entries = 0;
  for (const std::span<const ParseEntry> record : records) {
    for (const ParseEntry& e : record) {
      low = std::min<std::int64_t>(low, e.symbol);
      high = std::max<std::int64_t>(high, e.symbol);
    }
    entries += record.size();
  }
  const auto states = std::max<std::int64_t>(states_, 1);
  if (entries == 0) {
    low_ = 0;
    width_ = 0;  // every symbol falls outside the (empty) range
  } else if (high - low + 1 <= cellLimit / states) {
    low_ = static_cast<std::int32_t>(low);
    width_ = static_cast<std::uint32_t>(high - low + 1);
  } else {
    buildHashed(records, valueOf, entries);
    recordOfState_.assign(recordOfState.begin(), recordOfState.end());
    return;
  }
  buildDense(records, recordOfState, valueOf);
}

void SymbolLookup::buildDense(std::span<const std::span<const ParseEntry>> records,
                              std::span<const std::uint32_t> recordOfState, ValueOf valueOf) {
  // One cell at least, so that an empty range still reads as dense.
  dense_.assign(std::max<std::size_t>(std::size_t{states_} * width_, 1), missing_);
  for (std::size_t state = 0; state < recordOfState.size(); ++state) {
    const std::span<const ParseEntry> entries = records[recordOfState[state]];
    // Later entries are written first, so that the first entry for a symbol wins.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
      dense_[state * width_ + static_cast<std::uint32_t>(e->symbol - low_)] = valueOf(*e);
  }
}

void SymbolLookup::buildHashed(std::span<const std::span<const ParseEntry>> records, ValueOf valueOf,
                               std::size_t entries) {
  std::size_t capacity = 16;
  while (capacity < 2 * entries) capacity *= 2;
  slots_.assign(capacity, {});
  shift_ = 64 - std::countr_zero(capacity);
  const std::size_t mask = capacity - 1;
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (const ParseEntry& e : records[r]) {
      const std::uint64_t key = keyOf(static_cast<std::uint32_t>(r), e.symbol);
      for (std::size_t i = home(key);; i = (i + 1) & mask) {
        if (slots_[i].key == key) break;  // a later entry for the symbol: the first one stays
        if (slots_[i].key == 0) {
          slots_[i] = {key, valueOf(e)};
          break;
        }
      }
    }
  }
}

std::uint32_t SymbolLookup::findHashed(std::int32_t state, std::int32_t symbol) const noexcept {
  if (static_cast<std::uint32_t>(state) >= states_) return missing_;
  const std::uint64_t key = keyOf(recordOfState_[static_cast<std::size_t>(state)], symbol);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(key);; i = (i + 1) & mask) {
    if (slots_[i].key == key) return slots_[i].value;
    if (slots_[i].key == 0) return missing_;
  }
}

}  // namespace morvane
