// Health and ammunition pickups as templates: a trigger box the player walks
// into and a small crate model that turns slowly.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/template.h"
#include "fps/pickup.h"

namespace fps {

/// The pickups' own names, which the bot looks for (see game/state/object_names.h).
inline constexpr const char* kHealthPickupName = "HealthPickup";
inline constexpr const char* kAmmoPickupName = "AmmoPickup";

struct PickupDef {
    PickupKind kind = PickupKind::Health;
    std::string name;   ///< empty: kHealthPickupName or kAmmoPickupName
    float amount = 40;  ///< hit points, or rounds
    float size = 0.6f;  ///< metres, side of the trigger box
    bool models = true;
};

/// A template that builds one pickup with `def` (copied into the template).
engine::Template PickupTemplate(const PickupDef& def = {});

}  // namespace fps
