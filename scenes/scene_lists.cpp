// Registration of the game's scenes, list by list, in build order. Each scene
// has its own builder file in this folder.
#include "scenes/scene_lists.h"

#include "engine/core/scene_registry.h"
#include "scenes/scene_builders.h"

namespace scenes {

void RegisterGameScenes() {
    using engine::SceneRegistry;
    // The first front end. (Each screen adds its line here as it is built.)
    SceneRegistry::Register(kFirstFrontEnd, "MainMenu", MainMenuScene());
    SceneRegistry::Register(kFirstFrontEnd, "GunSelection", GunSelectionScene());
    SceneRegistry::Register(kFirstFrontEnd, "ModeSelection", ModeSelectionScene());
    SceneRegistry::Register(kFirstFrontEnd, "LevelSelection", LevelSelectionScene());
    SceneRegistry::Register(kFirstFrontEnd, "GamePlay", GamePlayScene());
    SceneRegistry::Register(kFirstFrontEnd, "GamePlayMars", GamePlayMarsScene());
    // The second front end.
    SceneRegistry::Register(kSecondFrontEnd, "Main_Menu", ClassicMainMenuScene());
    SceneRegistry::Register(kSecondFrontEnd, "LoadScreen", LoadScreenScene());
    SceneRegistry::Register(kSecondFrontEnd, "LoadScreenPressToContinue", LoadScreenPressToContinueScene());
    SceneRegistry::Register(kSecondFrontEnd, "GamePlay", MissionGamePlayScene());
    SceneRegistry::Register(kSecondFrontEnd, "SurvivalMode", SurvivalModeScene());
}

bool IsLevelScene(std::string_view scene) {
    return scene == "GamePlay" || scene == "GamePlayMars" || scene == "SurvivalMode";
}

}  // namespace scenes
