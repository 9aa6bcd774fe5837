// Where the level's thumb controls sit on the 1920 × 1080 reference: the
// movement stick in the lower left, fire in the lower-right corner with zoom,
// jump, run, gun and reload round it. The level's HUD and the touch layout
// editor both place them from this one table; the player's own layout moves
// them from here.
#pragma once

#include <string_view>
#include <vector>

#include "scenes/menu_kit.h"

namespace scenes {

struct ThumbControlPlace {
    std::string_view name;   ///< the control's object name in the HUD
    std::string_view label;  ///< its word
    Placement at;
};

const std::vector<ThumbControlPlace>& ThumbControlPlaces();
/// The place of the control named `name` (the stick's when there is none of that name).
const Placement& ThumbPlace(std::string_view name);

}  // namespace scenes
