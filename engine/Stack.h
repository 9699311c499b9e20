// Stack: the engines' growable last-in-first-out container. Capacity starts at 32
// and doubles when full (the items moved over in order), so a stack a million deep
// costs linear time; it never shrinks. Failures leave the stack unchanged.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/EngineError.h"

namespace morvane {

template <class T>
class Stack {
 public:
  static constexpr std::int32_t kInitialCapacity = 32;

  Stack() : items_(std::make_unique<T[]>(kInitialCapacity)) {}

  void push(T item) {
    if (count_ == capacity_) grow();
    items_[count_++] = std::move(item);
  }

  // Removes the top item; code 8 on an empty stack.
  void pop() {
    if (count_ == 0) throw EngineError(code::kCannotPop, msg::kCannotPop);
    items_[--count_] = T();
  }
  // Removes the top n items, the topmost first; the caller keeps 0 <= n <= count.
  void popMany(std::int32_t n) noexcept {
    for (std::int32_t i = 0; i < n; ++i) items_[--count_] = T();
  }

  // The top item; code 7 on an empty stack.
  T& top() {
    if (count_ == 0) throw EngineError(code::kNoTop, msg::kNoTop);
    return items_[count_ - 1];
  }
  const T& top() const { return const_cast<Stack*>(this)->top(); }

  std::int32_t count() const noexcept { return count_; }
  std::int32_t capacity() const noexcept { return capacity_; }

  // Item by index from the bottom (0); the caller keeps 0 <= index < count.
  T& operator[](std::int32_t index) noexcept { return items_[index]; }
  const T& operator[](std::int32_t index) const noexcept { return items_[index]; }

 private:
  void grow() {
    if (capacity_ > INT32_MAX / 2) throw std::length_error("stack too deep");
    auto grown = std::make_unique<T[]>(static_cast<std::size_t>(capacity_) * 2);
    for (std::int32_t i = 0; i < count_; ++i) grown[i] = std::move(items_[i]);
    items_ = std::move(grown);
    capacity_ *= 2;
  }

  std::unique_ptr<T[]> items_;
  std::int32_t capacity_ = kInitialCapacity;
  std::int32_t count_ = 0;
};

}  // namespace morvane
