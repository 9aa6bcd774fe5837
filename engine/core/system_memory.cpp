// glibc keeps freed memory in its arenas; malloc_trim gives the whole free
// pages back, from every arena.
#include "engine/core/system_memory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void SystemMemory::ReturnFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void SystemMemory::KeepFewArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kArenas);
#endif
}

void SystemMemory::GiveLargeBlocksPagesOfTheirOwn() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it after each large free,
    // which would move later pictures back onto the heap.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace engine
