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
    /// Large blocks (pictures, textures, meshes) get pages of their own, given
    /// back the moment they are freed, instead of being carved from the heap,
    /// where a small block left behind keeps the pages around it resident.
    static void GiveLargeBlocksPagesOfTheirOwn();
    /// At most `kArenas` allocator arenas for the whole process. Call once at
    /// start, before any thread. glibc gives each thread that allocates an arena
    /// of its own; the picture painters' arenas keep what they freed, so the
    /// resident size of a run wandered by a fifth from one run to the same next.
    static void KeepFewArenas();
    static constexpr int kArenas = 2;
    /// The size from which a block counts as large.
    static constexpr int kLargeBlockBytes = 256 * 1024;
};

}  // namespace engine
