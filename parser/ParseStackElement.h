// ParseStackElement: one parser stack entry, shared by a hand-kept reference
// count that starts at 0 (hold it in a RefPtr). Elements made by a shift carry
// their lexeme; elements made by reductions carry the SemanticText that the
// reduce actions build.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Stack.h"
#include "lexer/Lexeme.h"
#include "support/RefPtr.h"
#include "support/Text.h"

namespace morvane {

class ParseStackElement {
 public:
  ParseStackElement() noexcept { ++live_; }
  virtual ~ParseStackElement() { --live_; }
  ParseStackElement(const ParseStackElement&) = delete;
  ParseStackElement& operator=(const ParseStackElement&) = delete;

  Lexeme* lexeme() const noexcept { return lexeme_.get(); }
  // Adds a reference to the new lexeme, then releases the old one.
  void setLexeme(RefPtr<Lexeme> lexeme) noexcept { lexeme_ = std::move(lexeme); }

  std::int32_t state() const noexcept { return state_; }
  void setState(std::int32_t state) noexcept { state_ = state; }

  std::int32_t refCount() const noexcept { return refCount_; }
  void addRef() noexcept { ++refCount_; }
  bool release() noexcept { return --refCount_ == 0; }

  // The Pascal text built for this element; empty when made.
  Text SemanticText;

  // Elements alive in this process (a leak check for tests).
  static std::int64_t liveCount() noexcept { return live_; }

  // Elements come from a per-thread pool (support/SlotPool.h); a subclass of another
  // size from the heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* element, std::size_t size) noexcept;

 private:
  RefPtr<Lexeme> lexeme_;
  std::int32_t state_ = 0;
  std::int32_t refCount_ = 0;
  static inline std::int64_t live_ = 0;
};

// The parser's stack: holding an element in it is a reference; destroying the
// stack releases every element still on it.
using ParseStack = Stack<RefPtr<ParseStackElement>>;

}  // namespace morvane
