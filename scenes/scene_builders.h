// The builder of each scene of the game (one file each in this folder).
#pragma once

#include "engine/core/scene_registry.h"

namespace scenes {

// Each screen declares its scene definition here as it is built.
engine::SceneDefinition MainMenuScene();
engine::SceneDefinition GunSelectionScene();
engine::SceneDefinition ModeSelectionScene();
engine::SceneDefinition LevelSelectionScene();
engine::SceneDefinition GamePlayScene();
engine::SceneDefinition GamePlayMarsScene();
// The second front end.
engine::SceneDefinition ClassicMainMenuScene();  // "Main_Menu"
engine::SceneDefinition LoadScreenScene();
engine::SceneDefinition LoadScreenPressToContinueScene();
/// The second front end's mission scene "GamePlay".
engine::SceneDefinition MissionGamePlayScene();
engine::SceneDefinition SurvivalModeScene();

}  // namespace scenes
