// The collision layers the player package puts its objects on, and the masks
// its ray casts use: the player's shots pass through the player's own body,
// a soldier's sight and shots pass through the soldiers (theirs and others').
#pragma once

#include "engine/physics/raycast_hit.h"

namespace fps {

struct FpsLayers {
    static constexpr int kPlayer = 8;   ///< the player's body
    static constexpr int kEnemy = 9;    ///< soldiers' bodies and heads
    static constexpr int kPickup = 10;  ///< pickup volumes

    static constexpr int Bit(int layer) { return 1 << layer; }
    /// What the player's bullets and aim ray can hit.
    static constexpr int kPlayerShotMask = engine::kDefaultRaycastLayers & ~(1 << kPlayer) & ~(1 << kPickup);
    /// What blocks a soldier's sight and shots (the player counts: it is what they look for).
    static constexpr int kEnemySightMask = engine::kDefaultRaycastLayers & ~(1 << kEnemy) & ~(1 << kPickup);
};

}  // namespace fps
