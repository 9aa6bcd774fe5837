// Memory the game has freed, handed back to the system: after a scene switch
// the old scene's memory (and, in a window, the shader compiler's) would
// otherwise wait in the allocator's free lists, counted as the game's own —
// a phone has little to spare.
#pragma once

namespace engine {

class SystemMemory {
  public:
    /// Returns the allocator's free pages to the system; well under a millisecond.
    /// Nothing where the C library offers no way to do it.
    static void ReturnFreed();
};

}  // namespace engine
