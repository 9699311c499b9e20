// Text's buffers: small ones from per-thread pools of a few size classes (a
// translation makes millions of short texts), large ones from the heap. A buffer
// that must grow doubles, so a text built by any sequence of appends and prepends
// costs time in proportion to its size.
#include "support/Text.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

#include "support/SlotPool.h"

namespace morvane {
namespace {

// Block sizes, header included; class kHeapBlock is any larger size.
constexpr std::uint32_t kClassSizes[] = {32, 64, 128, 256};
constexpr std::uint32_t kHeapBlock = 4;

void* allocateBlock(std::size_t size, std::uint32_t& sizeClass) {
  for (std::uint32_t c = 0; c < kHeapBlock; ++c) {
    if (size <= kClassSizes[c]) {
      sizeClass = c;
      switch (c) {
        case 0:
          return SlotPool<32>::allocate();
        case 1:
          return SlotPool<64>::allocate();
        case 2:
          return SlotPool<128>::allocate();
        default:
          return SlotPool<256>::allocate();
      }
    }
  }
  sizeClass = kHeapBlock;
  void* block = std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void freeBlock(void* block, std::uint32_t sizeClass) noexcept {
  switch (sizeClass) {
    case 0:
      SlotPool<32>::deallocate(block);
      break;
    case 1:
      SlotPool<64>::deallocate(block);
      break;
    case 2:
      SlotPool<128>::deallocate(block);
      break;
    case 3:
      SlotPool<256>::deallocate(block);
      break;
    default:
      std::free(block);
      break;
  }
}

}  // namespace

void Text::copyBytes(char* to, std::string_view bytes) noexcept {
  if (!bytes.empty()) std::memcpy(to, bytes.data(), bytes.size());
}

void Text::assign(std::string_view bytes) {
  // Copied into a fresh buffer first: the bytes may lie inside this text's own. The
  // notes stay as they were.
  Text fresh = Text::borrowed(bytes);
  if (bytes.size() > kMaxSize) throw std::length_error("text too long");
  fresh.makeRoom(0, 0);
  release();
  data_ = std::exchange(fresh.data_, nullptr);
  size_ = std::exchange(fresh.size_, 0);
  front_ = std::exchange(fresh.front_, kBorrowed);
}

void Text::makeRoom(std::size_t before, std::size_t after) {
  const std::size_t needed = std::size_t{size_} + before + after;
  if (needed > kMaxSize) throw std::length_error("text too long");
  // Double what is needed (half again for large texts), the spare split between both
  // ends (more on the side that asked), and never less than the smallest block.
  std::size_t capacity = needed < kLargeText ? needed * 2 + 8 : needed + needed / 2;
  if (capacity + sizeof(Header) < kClassSizes[0]) capacity = kClassSizes[0] - sizeof(Header);
  if (capacity > kMaxSize) capacity = kMaxSize;
  if (front_ != kBorrowed && header()->block == kHeapBlock) {
    growInPlace(capacity, before, after);
    return;
  }
  std::uint32_t sizeClass = 0;
  void* block = allocateBlock(capacity + sizeof(Header), sizeClass);
  if (sizeClass < kHeapBlock) capacity = kClassSizes[sizeClass] - sizeof(Header);
  auto* head = static_cast<Header*>(block);
  head->capacity = static_cast<std::uint32_t>(capacity);
  head->block = sizeClass;
  const std::size_t spare = capacity - needed;
  const std::size_t front = before + (before > after   ? spare * 3 / 4
                                      : after > before ? spare / 4
                                                       : spare / 2);
  char* data = reinterpret_cast<char*>(head + 1) + front;
  copyBytes(data, view());
  release();
  data_ = data;
  front_ = static_cast<std::uint32_t>(front);
}

// A heap buffer grows where it stands (realloc: for the system's large blocks no
// copy at all, and never the old and the new buffer at once); the bytes then move
// within it to leave the room in front.
void Text::growInPlace(std::size_t capacity, std::size_t before, std::size_t after) {
  // Room that is short at one end only may already be there at the other.
  if (capacity < header()->capacity) capacity = header()->capacity;
  const std::size_t spare = capacity - size_ - before - after;
  const std::size_t front = before + (before > after   ? spare * 3 / 4
                                      : after > before ? spare / 4
                                                       : spare / 2);
  const std::size_t oldFront = front_;
  void* grown = std::realloc(header(), capacity + sizeof(Header));
  if (grown == nullptr) throw std::bad_alloc();
  auto* head = static_cast<Header*>(grown);
  head->capacity = static_cast<std::uint32_t>(capacity);
  char* base = reinterpret_cast<char*>(head + 1);
  if (front != oldFront && size_ != 0) std::memmove(base + front, base + oldFront, size_);
  data_ = base + front;
  front_ = static_cast<std::uint32_t>(front);
}

std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.view(); }

void Text::release() noexcept {
  if (front_ == kBorrowed) return;
  Header* head = header();
  freeBlock(head, head->block);
}

}  // namespace morvane
