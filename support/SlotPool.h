// SlotPool: memory for objects that come and go by the million (lexemes, parser
// stack elements). Slots of one size are handed out from slabs and reused through a
// free list; when the last slot of a pool is given back, its slabs go back to the
// system but one, so a translation's objects cost nothing once it has ended.
//
// One pool per thread and slot size: a slot must be given back on the thread that
// took it (the engines run a translation on one thread).
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace morvane {

template <std::size_t SlotSize>
class SlotPool {
  static_assert(SlotSize >= sizeof(void*) && SlotSize % alignof(void*) == 0);

 public:
  static void* allocate() {
#ifdef MORVANE_SLOT_POOL_BYPASS  // sanitizer builds: every slot from the heap
    ++state().live;
    return ::operator new(SlotSize);
#endif
    State& s = state();
    ++s.live;
    if (s.free != nullptr) {
      Free* slot = s.free;
      s.free = slot->next;
      return slot;
    }
    if (s.next == s.end) s.grow();
    void* slot = s.next;
    s.next += SlotSize;
    return slot;
  }

  static void deallocate(void* slot) noexcept {
#ifdef MORVANE_SLOT_POOL_BYPASS
    --state().live;
    ::operator delete(slot);
    return;
#endif
    State& s = state();
    Free* freed = static_cast<Free*>(slot);
    freed->next = s.free;
    s.free = freed;
    if (--s.live == 0) s.releaseAllButOne();
  }

  // Slots in use on this thread (a leak check for tests).
  static std::size_t live() noexcept { return state().live; }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kFirstSlab = 64 * 1024;
  static constexpr std::size_t kLargestSlab = 4 * 1024 * 1024;

  struct State {
    Free* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    std::size_t live = 0;
    std::vector<char*> slabs;
    std::size_t slabSize = kFirstSlab;

    ~State() {
      for (char* slab : slabs) ::operator delete (slab, std::align_val_t{alignof(std::max_align_t)});
    }
    void grow() {
      // Geometric growth: a few dozen slabs hold millions of slots.
      char* slab = static_cast<char*>(::operator new (slabSize, std::align_val_t{alignof(std::max_align_t)}));
      slabs.push_back(slab);
      next = slab;
      end = slab + slabSize / SlotSize * SlotSize;
      if (slabSize < kLargestSlab) slabSize *= 2;
    }
    void releaseAllButOne() noexcept {
      if (slabs.empty()) return;
      for (std::size_t i = 1; i < slabs.size(); ++i)
        ::operator delete (slabs[i], std::align_val_t{alignof(std::max_align_t)});
      slabs.resize(1);
      free = nullptr;
      next = slabs[0];
      end = slabs[0] + kFirstSlab / SlotSize * SlotSize;
      slabSize = kFirstSlab * 2;
    }
  };

  static State& state() noexcept {
    thread_local State s;
    return s;
  }
};

// The slot size of a pool for objects of type T (slabs are aligned for anything;
// slots keep the alignment of a pointer).
template <class T>
inline constexpr std::size_t kSlotSizeOf = (sizeof(T) + alignof(void*) - 1) / alignof(void*) * alignof(void*);

}  // namespace morvane
