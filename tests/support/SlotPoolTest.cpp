#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "support/SlotPool.h"

namespace morvane {
namespace {

using Pool = SlotPool<48>;

// Slots across several slabs are distinct and hold what was written to them; when
// all are back, the pool counts none.
TEST(SlotPool, SlotsAcrossSlabsAreDistinctAndCounted) {
  std::vector<void*> slots;
  std::set<void*> distinct;
  for (int i = 0; i < 20000; ++i) {  // more than the first slabs hold
    void* slot = Pool::allocate();
    std::memset(slot, i & 0xff, 48);
    slots.push_back(slot);
    distinct.insert(slot);
  }
  EXPECT_EQ(distinct.size(), slots.size());
  EXPECT_EQ(Pool::live(), slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char*>(slots[i])[47], static_cast<unsigned char>(i & 0xff));
  for (void* slot : slots) Pool::deallocate(slot);
  EXPECT_EQ(Pool::live(), 0u);
}

// A thread that ends gives its slabs back; with a slot still in use nothing is given
// back, and after a release the pool serves again.
TEST(SlotPool, ReleaseOfAThreadsSlabs) {
  std::thread([] {
    void* kept = Pool::allocate();
    std::memset(kept, 7, 48);
    Pool::releaseThreadSlabs();  // a slot is in use: nothing happens
    EXPECT_EQ(static_cast<unsigned char*>(kept)[0], 7);
    Pool::deallocate(kept);
    Pool::releaseThreadSlabs();
    EXPECT_EQ(Pool::live(), 0u);
    void* again = Pool::allocate();
    std::memset(again, 9, 48);
    Pool::deallocate(again);
    Pool::releaseThreadSlabs();
  }).join();
}

}  // namespace
}  // namespace morvane
