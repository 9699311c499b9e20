// ParseStackElement's pooled memory.
#include "parser/ParseStackElement.h"

#include "support/SlotPool.h"

namespace morvane {

using ElementPool = SlotPool<kSlotSizeOf<ParseStackElement>>;

void* ParseStackElement::operator new(std::size_t size) {
  // Only a request of exactly this class's size takes a pool slot; a subclass of another size uses
  // the global heap.
  return size == sizeof(ParseStackElement) ? ElementPool::allocate() : ::operator new(size);
}

void ParseStackElement::operator delete(void* element, std::size_t size) noexcept {
  // The same size test as operator new sends each block back where it came from.
  if (size == sizeof(ParseStackElement))
    ElementPool::deallocate(element);
  else
    ::operator delete(element, size);
}

}  // namespace morvane
