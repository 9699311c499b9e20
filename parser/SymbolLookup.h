// SymbolLookup: the parse table's lookups of a state's first entry for a symbol,
// answering a value of that entry (an action word, a goto target) or a fixed value
// when the state has none. Dense rows, one per state over the symbols' range, when
// they need no more cells than the image has bytes (the C table's case: one index
// per lookup); else an open-addressing hash keyed by record, so that states sharing
// a record share its entries. Either way memory stays proportional to the image.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace morvane {

struct ParseEntry;

class SymbolLookup {
 public:
  using ValueOf = std::uint32_t (*)(const ParseEntry& entry);

  // `records` holds each distinct record's entries, `recordOfState` each state's
  // record; of several entries for a symbol the first counts. `missing` is the
  // answer for a symbol without an entry.
  void build(std::span<const std::span<const ParseEntry>> records,
             std::span<const std::uint32_t> recordOfState, ValueOf valueOf, std::uint32_t missing,
             std::int64_t cellLimit);

  std::uint32_t find(std::int32_t state, std::int32_t symbol) const noexcept {
    if (!dense_.empty()) {
      // Unsigned arithmetic: a symbol below the lowest wraps to a large column.
      const std::uint32_t column = static_cast<std::uint32_t>(symbol) - static_cast<std::uint32_t>(low_);
      if (column >= width_ || static_cast<std::uint32_t>(state) >= states_) return missing_;
      return dense_[static_cast<std::size_t>(state) * width_ + column];
    }
    return findHashed(state, symbol);
  }

 private:
  struct Slot {
    std::uint64_t key = 0;  // 0: empty
    std::uint32_t value = 0;
  };
  static std::uint64_t keyOf(std::uint32_t record, std::int32_t symbol) noexcept {
    return std::uint64_t{record + 1} << 32 | static_cast<std::uint32_t>(symbol);
  }
  std::size_t home(std::uint64_t key) const noexcept {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void buildDense(std::span<const std::span<const ParseEntry>> records,
                  std::span<const std::uint32_t> recordOfState, ValueOf valueOf);
  void buildHashed(std::span<const std::span<const ParseEntry>> records, ValueOf valueOf,
                   std::size_t entries);
  std::uint32_t findHashed(std::int32_t state, std::int32_t symbol) const noexcept;

  std::uint32_t missing_ = 0;
  std::int32_t low_ = 0;              // the lowest symbol, column 0
  std::uint32_t width_ = 0;           // columns per state
  std::uint32_t states_ = 0;          // rows
  std::vector<std::uint32_t> dense_;  // states x width values; empty: hashed
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> recordOfState_;  // hashed only
  int shift_ = 64;
};

}  // namespace morvane
