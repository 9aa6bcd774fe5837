// The opening cut scene of "SurvivalMode" as a designer lays it out: the
// transport aircraft with its chase camera flying in over the arena, the
// cut-scene paratrooper aboard with a camera of its own that follows the
// drop, the "Airoplan" volume across the flight path where the paratrooper
// jumps, and the ground volume round the landing spot where the real player
// takes over.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace scenes {

struct CutSceneSheet {
    engine::Vector3 landing{0, 0, 0};  ///< where the paratrooper comes down (the player's start)
    float flightHeight = 60;           ///< metres above the landing
    float flightSpeed = 38;            ///< metres per second, along +X
    float approach = 160;              ///< metres of flight before the jump
    float drift = 4;                   ///< metres per second the paratrooper drifts on along +X
    bool models = true;
};

struct CutSceneHandles {
    engine::GameObject* root = nullptr;  ///< "CutScene", with CutSceneSetting
    engine::GameObject* aircraft = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* releaseVolume = nullptr;
    engine::GameObject* groundVolume = nullptr;
};

CutSceneHandles AddCutScene(const CutSceneSheet& sheet);

}  // namespace scenes
