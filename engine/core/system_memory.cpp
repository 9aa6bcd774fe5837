// glibc keeps freed memory in its arenas; malloc_trim gives the whole free
// pages back, from every arena.
#include "engine/core/system_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void SystemMemory::ReturnFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
