// Where the bot can stand out of the shooters' sight: a walkable spot near it,
// chosen on the navigation mesh, that an obstacle hides from every shooter (the
// same line-of-sight ray casts a soldier's eyes make); and where it can stand to
// see a target from a safe distance. Only reads the scene.
#pragma once

#include <optional>
#include <span>

#include "engine/core/math.h"

namespace ridgefire {

class CoverFinder {
  public:
    struct Options {
        float chestHeight = 1.2f;  ///< metres above the feet a shooter aims at
        float headHeight = 1.65f;  ///< metres above the feet the top of the head is
        float searchRadius = 24;   ///< metres around the bot it looks for a spot
        int directions = 16;       ///< spots tried on each ring round the bot
        float ringStep = 3;        ///< metres between two rings
        float maxDetour =
            2.0f;  ///< a spot whose walk is longer than this many times its distance is left out
        float eyeHeight = 1.6f;  ///< metres above the feet the bot's own eye is (for FindVantage)
    };

    /// Some shooter's eye in `shooters` has a clear line to the chest or head of a body
    /// standing at `feet` (the player's own body does not block).
    static bool Exposed(const engine::Vector3& feet, std::span<const engine::Vector3> shooters,
                        const Options& options);
    static bool Exposed(const engine::Vector3& feet, std::span<const engine::Vector3> shooters) {
        return Exposed(feet, shooters, Options{});
    }

    /// The walkable spot within the search radius that no shooter sees, the shortest walk
    /// from `feet` first; nothing when there is none (or no navigation mesh).
    static std::optional<engine::Vector3> Find(const engine::Vector3& feet,
                                               std::span<const engine::Vector3> shooters,
                                               const Options& options);
    static std::optional<engine::Vector3> Find(const engine::Vector3& feet,
                                               std::span<const engine::Vector3> shooters) {
        return Find(feet, shooters, Options{});
    }

    /// The walkable spot within the search radius from whose eye `target` is in clear view and
    /// at least `minRange` metres away, the shortest walk from `feet` first; nothing when none.
    static std::optional<engine::Vector3> FindVantage(const engine::Vector3& feet,
                                                      const engine::Vector3& target, float minRange,
                                                      const Options& options);
};

}  // namespace ridgefire
