// SetOfLongint: insertion-ordered values in a growable array, searched linearly.
#include "parser/SetOfLongint.h"

#include <algorithm>

namespace morvane {

// Capacity and growth below 1 are raised to 1, so the array always has a slot and a full array
// always grows.
SetOfLongint::SetOfLongint(std::int32_t capacity, std::int32_t growth)
    : growth_(std::max(growth, 1)),
      capacity_(std::max(capacity, 1)),
      items_(std::make_unique<std::int32_t[]>(static_cast<std::size_t>(capacity_))) {}

bool SetOfLongint::add(std::int32_t value) {
  // The duplicate check comes first, so a value already present never makes the array grow.
  if (contains(value)) return false;
  if (count_ == capacity_) {
    // When full, a new array of capacity plus growth slots takes the count_ used values; for
    // example, with capacity 16 and growth 16 the seventeenth new value makes 32 slots.
    auto grown = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(capacity_) +
                                                  static_cast<std::size_t>(growth_));
    std::copy(items_.get(), items_.get() + count_, grown.get());
    items_ = std::move(grown);
    capacity_ += growth_;
  }
  items_[static_cast<std::size_t>(count_++)] = value;
  return true;
}

bool SetOfLongint::contains(std::int32_t value) const noexcept {
  return std::find(items_.get(), items_.get() + count_, value) != items_.get() + count_;
}

}  // namespace morvane
