#include "engine/core/memory.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/jobs.h"

namespace kv {
namespace {

/// Enough that the workers seldom wait for each other's allocations.
constexpr int kArenas = 4;

}  // namespace

void MemoryUpkeep::LimitArenas() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, kArenas);
#endif
}

void MemoryUpkeep::ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void MemoryUpkeep::ReturnFreeMemoryInBackground() { Jobs::Run(ReturnFreeMemory, {}); }

}  // namespace kv
