// Lexeme: construction and the live count used by leak checks.
#include "lexer/Lexeme.h"

#include "support/SlotPool.h"

namespace morvane {

Lexeme::Lexeme(const char* text, std::int32_t length, std::int32_t line, std::int32_t offset)
    : text_(text && length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string()),
      line_(line),
      offset_(offset) {
  ++live_;
}

Lexeme::~Lexeme() { --live_; }

using LexemePool = SlotPool<kSlotSizeOf<Lexeme>>;

void* Lexeme::operator new(std::size_t size) {
  return size == sizeof(Lexeme) ? LexemePool::allocate() : ::operator new(size);
}

void Lexeme::operator delete(void* lexeme, std::size_t size) noexcept {
  if (size == sizeof(Lexeme))
    LexemePool::deallocate(lexeme);
  else
    ::operator delete(lexeme, size);
}

}  // namespace morvane
