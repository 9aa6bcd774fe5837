// The scene "GamePlayMars" of the first front end (space mode): the Mars base
// with its ten levels, the raiders' gunship and rover, the level scene's ads
// and the cross-promotion line-up.
#include "scenes/level_maps.h"
#include "scenes/level_scene.h"
#include "scenes/level_table.h"
#include "scenes/scene_builders.h"

namespace scenes {

engine::SceneDefinition GamePlayMarsScene() {
    LevelSceneSheet sheet;
    sheet.map = &MarsBaseMap;
    sheet.levels = &MarsLevels;
    sheet.mars = true;
    sheet.ads = kAdSheet.mars;
    sheet.promos = {
        {"PLAY ORBITAL SIEGE", "https://ridgefire.example/games/orbital-siege"},
        {"PLAY SKYLINE SNIPER", "https://ridgefire.example/games/skyline-sniper"},
        {"PLAY DESERT CONVOY", "https://ridgefire.example/games/desert-convoy"},
    };
    sheet.levelTime = 420;
    sheet.helicopterEntry = {140, 45, 0};
    sheet.helicopterPaint = {0.55f, 0.52f, 0.50f, 1};
    sheet.vehiclePaint = {0.78f, 0.74f, 0.68f, 1};
    sheet.vehicleSpeed = 8;
    return LevelSceneDefinition(sheet);
}

}  // namespace scenes
