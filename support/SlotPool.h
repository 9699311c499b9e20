// SlotPool: memory for objects that come and go by the million (lexemes, parser
// stack elements, short texts). Slots of one size are handed out from slabs and
// reused through a free list; when the last slot of a pool is given back, its slabs
// go back to the system but the first, so a translation's objects cost nothing once
// it has ended.
//
// One pool per thread and slot size: a slot must be given back on the thread that
// took it (the engines run a translation on one thread). The pool's state is plain
// data (no constructor, no destructor), so reaching it costs one thread-local
// access; the one slab a thread keeps is left to the end of the process.
#pragma once

#include <cstddef>
#include <new>

namespace morvane {

template <std::size_t SlotSize>
class SlotPool {
  static_assert(SlotSize >= sizeof(void*) && SlotSize % alignof(void*) == 0);

 public:
  static void* allocate() {
#ifdef MORVANE_SLOT_POOL_BYPASS  // sanitizer builds: every slot from the heap
    ++state.live;
    return ::operator new(SlotSize);
#else
    State& s = state;
    ++s.live;
    if (s.free != nullptr) {
      Free* slot = s.free;
      s.free = slot->next;
      return slot;
    }
    if (s.next == s.end) grow(s);
    void* slot = s.next;
    s.next += SlotSize;
    return slot;
#endif
  }

  static void deallocate(void* slot) noexcept {
#ifdef MORVANE_SLOT_POOL_BYPASS
    --state.live;
    ::operator delete(slot);
#else
    State& s = state;
    Free* freed = static_cast<Free*>(slot);
    freed->next = s.free;
    s.free = freed;
    if (--s.live == 0) releaseAllButFirst(s);
#endif
  }

  // Slots in use on this thread (a leak check for tests).
  static std::size_t live() noexcept { return state.live; }

  // A thread that ends gives its slabs back, the kept one too; only with no slot in use.
  static void releaseThreadSlabs() noexcept {
#ifndef MORVANE_SLOT_POOL_BYPASS
    State& s = state;
    if (s.live != 0 || s.newest == nullptr) return;
    releaseAllButFirst(s);
    ::operator delete(s.newest, kSlabAlignment);
    s = State{};
#endif
  }

 private:
  struct Free {
    Free* next;
  };
  // A slab starts with the link to the slab made before it; its slots follow.
  struct SlabHeader {
    SlabHeader* older;
    std::size_t size;
  };
  static constexpr std::size_t kFirstSlab = 64 * 1024;
  static constexpr std::size_t kLargestSlab = 4 * 1024 * 1024;
  static constexpr std::size_t kSlotsStart = (sizeof(SlabHeader) + SlotSize - 1) / SlotSize * SlotSize;
  static constexpr std::align_val_t kSlabAlignment{alignof(std::max_align_t)};

  struct State {
    Free* free;
    char* next;
    char* end;
    std::size_t live;
    SlabHeader* newest;  // the slab slots are handed out from; it links to the older ones
  };

  static void grow(State& s) {
    // Geometric growth: a few dozen slabs hold millions of slots.
    const std::size_t size = s.newest == nullptr
                                 ? kFirstSlab
                                 : (s.newest->size < kLargestSlab ? s.newest->size * 2 : kLargestSlab);
    auto* slab = static_cast<SlabHeader*>(::operator new(size, kSlabAlignment));
    slab->older = s.newest;
    slab->size = size;
    s.newest = slab;
    s.next = reinterpret_cast<char*>(slab) + kSlotsStart;
    s.end = reinterpret_cast<char*>(slab) + size / SlotSize * SlotSize;
  }

  static void releaseAllButFirst(State& s) noexcept {
    if (s.newest == nullptr) return;
    SlabHeader* slab = s.newest;
    while (slab->older != nullptr) {
      SlabHeader* older = slab->older;
      ::operator delete(slab, kSlabAlignment);
      slab = older;
    }
    s.newest = slab;
    s.free = nullptr;
    s.next = reinterpret_cast<char*>(slab) + kSlotsStart;
    s.end = reinterpret_cast<char*>(slab) + slab->size / SlotSize * SlotSize;
  }

  static inline constinit thread_local State state{};
};

// The slot size of a pool for objects of type T (slabs are aligned for anything;
// slots keep the alignment of a pointer).
template <class T>
inline constexpr std::size_t kSlotSizeOf = (sizeof(T) + alignof(void*) - 1) / alignof(void*) * alignof(void*);

}  // namespace morvane
