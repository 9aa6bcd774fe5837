// One level scene from its sheets: the map's world (prepared off the main
// thread), the player with the gun chosen in the shop, the ten start points and
// enemy groups with their spawners, vehicle and helicopter calls, the level
// set-up and timer, the HUD and dialogs with their managers, and the ad
// manager. "GamePlay" and "GamePlayMars" are two sheets over this one build.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_registry.h"
#include "scenes/ad_sheet.h"
#include "scenes/level_hud.h"
#include "scenes/level_maps.h"
#include "scenes/level_table.h"

namespace scenes {

struct LevelSceneSheet {
    const MapSheet& (*map)() = nullptr;
    const std::vector<LevelSheet>& (*levels)() = nullptr;
    bool mars = false;  ///< the space mode's suits and rover
    AdUnits ads;        ///< the scene's own units of the ad sheet
    std::vector<CrossPromo> promos;
    float levelTime = 420;                         ///< the timer's limit past level 10, seconds
    engine::Vector3 helicopterEntry{0, 45, -140};  ///< where a called-in helicopter appears
    engine::Color helicopterPaint{0.28f, 0.32f, 0.24f, 1};
    engine::Color vehiclePaint{0.42f, 0.4f, 0.3f, 1};
    float vehicleSpeed = 7;  ///< metres per second
};

/// The scene's definition: `prepare` builds the world off the main thread, `build` the objects.
engine::SceneDefinition LevelSceneDefinition(const LevelSceneSheet& sheet);

}  // namespace scenes
