// Lexeme: construction and the live count used by leak checks.
#include "lexer/Lexeme.h"

#include <cstring>

#include "support/SlotPool.h"

namespace morvane {

// A null text or a length of 0 or less makes length_ 0, so nothing is copied and the text is just
// its terminator.
Lexeme::Lexeme(const char* text, std::int32_t length, std::int32_t line, std::int32_t offset)
    : length_(text != nullptr && length > 0 ? length : 0), line_(line), offset_(offset) {
  // Up to 15 characters fit in inline_ with their terminator; a length of 20 allocates 21 bytes on
  // the heap.
  text_ = length_ <= kInlineText ? inline_ : new char[static_cast<std::size_t>(length_) + 1];
  if (length_ > 0) std::memcpy(text_, text, static_cast<std::size_t>(length_));
  text_[length_] = '\0';
  ++live_;
}

Lexeme::~Lexeme() {
  if (text_ != inline_) delete[] text_;
  --live_;
}

using LexemePool = SlotPool<kSlotSizeOf<Lexeme>>;

void* Lexeme::operator new(std::size_t size) {
  // A request of another size, such as a subclass, bypasses the pool.
  return size == sizeof(Lexeme) ? LexemePool::allocate() : ::operator new(size);
}

void Lexeme::operator delete(void* lexeme, std::size_t size) noexcept {
  if (size == sizeof(Lexeme))
    LexemePool::deallocate(lexeme);
  else
    ::operator delete(lexeme, size);
}

}  // namespace morvane
