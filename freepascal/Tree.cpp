// The tree's nodes from per-thread slot pools.
#include "freepascal/Tree.h"

#include "support/SlotPool.h"

namespace morvane::fpc {

namespace {

// Only a request of exactly sizeof(Node) comes from the slot pool; any other size goes to the
// global operator new.
template <typename Node>
void* allocateNode(std::size_t size) {
  return size == sizeof(Node) ? SlotPool<kSlotSizeOf<Node>>::allocate() : ::operator new(size);
}

template <typename Node>
void freeNode(void* node, std::size_t size) noexcept {
  // Uses the same size test as allocateNode, so each node returns to wherever it came from.
  if (size == sizeof(Node))
    SlotPool<kSlotSizeOf<Node>>::deallocate(node);
  else
    ::operator delete(node, size);
}

}  // namespace

void* Expr::operator new(std::size_t size) { return allocateNode<Expr>(size); }
void Expr::operator delete(void* node, std::size_t size) noexcept { freeNode<Expr>(node, size); }
void* Stmt::operator new(std::size_t size) { return allocateNode<Stmt>(size); }
void Stmt::operator delete(void* node, std::size_t size) noexcept { freeNode<Stmt>(node, size); }

// Frees only the calling thread's slabs, so it must run on the thread that built the nodes.
void releaseNodePools() noexcept {
  SlotPool<kSlotSizeOf<Expr>>::releaseThreadSlabs();
  SlotPool<kSlotSizeOf<Stmt>>::releaseThreadSlabs();
}

}  // namespace morvane::fpc
