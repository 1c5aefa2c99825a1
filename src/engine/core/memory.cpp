#include "engine/core/memory.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/jobs.h"

namespace kv {
namespace {

/// Enough that the loading workers seldom wait for each other's allocations.
constexpr int kArenas = 8;
/// A fixed threshold, which the allocator would otherwise raise to what the largest freed block was.
constexpr int kLargeBlockBytes = 1 << 20;

}  // namespace

void MemoryUpkeep::Configure() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, kArenas);
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

void MemoryUpkeep::ReturnFreeMemoryInBackground() {
#if defined(__GLIBC__)
  Jobs::Run([] { malloc_trim(0); }, {});
#endif
}

}  // namespace kv
