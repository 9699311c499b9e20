// useSystemMemoryForLargeBuffers on glibc; nothing elsewhere.
#include "support/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace morvane {

void useSystemMemoryForLargeBuffers() noexcept {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace morvane
