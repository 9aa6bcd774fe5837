// The scene "GamePlay" of the first front end (classic and challenge modes):
// the ridge outpost with its ten levels, the outpost's helicopter and jeep, the
// level scene's ads and the cross-promotion line-up.
#include "scenes/level_maps.h"
#include "scenes/level_scene.h"
#include "scenes/level_table.h"
#include "scenes/scene_builders.h"

namespace scenes {

engine::SceneDefinition GamePlayScene() {
    LevelSceneSheet sheet;
    sheet.map = &RidgeOutpostMap;
    sheet.levels = &RidgeLevels;
    sheet.mars = false;
    sheet.ads = kAdSheet.outpost;
    sheet.promos = {
        {"PLAY DESERT CONVOY", "https://ridgefire.example/games/desert-convoy"},
        {"PLAY SKYLINE SNIPER", "https://ridgefire.example/games/skyline-sniper"},
        {"PLAY FROSTLINE OPS", "https://ridgefire.example/games/frostline-ops"},
    };
    sheet.levelTime = 420;
    sheet.helicopterEntry = {-130, 45, 130};
    sheet.helicopterPaint = {0.28f, 0.32f, 0.24f, 1};
    sheet.vehiclePaint = {0.42f, 0.40f, 0.30f, 1};
    sheet.vehicleSpeed = 7;
    return LevelSceneDefinition(sheet);
}

}  // namespace scenes
