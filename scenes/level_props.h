// The props step of a level scene: what makes the map feel alive and the gun
// feel held. The player's guns get their shop models as view models and the
// gun sway; the outpost's houses get their doors (single leaves in the
// village, double leaves in the compound) with the volumes that open them;
// the lamps flicker or pulse; the trough's water scrolls; radar dishes and
// fans turn; distant trees and the gate's sign face the camera; the HUD types
// the objective line and carries the frame-rate read-out (F3); the ridge's
// ledge arms its climb volume.
#pragma once

#include <string>

#include "fps/player_rig_template.h"
#include "scenes/level_maps.h"

struct HudHandles;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

struct LevelPropsSheet {
    const MapSheet* map = nullptr;
    fps::PlayerRig rig;
    const HudHandles* hud = nullptr;
    std::string objective;  ///< the level's objective line, typed on the HUD
    /// The second front end's missions: the typed line comes from the missions' table where
    /// it has one for the chosen mission ("Selected_Level"), else it is `objective`.
    bool missionObjectiveTable = false;
    /// The objective line's top, in reference pixels under the screen's top: under the
    /// minimap, which every level's HUD has under its health panel.
    float objectiveLineTop = 470;
};

/// What the step made, for the tests and the benchmark.
struct LevelProps {
    engine::GameObject* doors = nullptr;  ///< the parent of every door, or null on a map without
    int doorCount = 0;                    ///< doorways hung
    int animatedLights = 0;               ///< lamps given a LightBehaviorAuto
};

LevelProps AddLevelProps(const LevelPropsSheet& sheet);

/// The object whose one still body carries the volumes of many doorways.
engine::GameObject* MakeDoorSensorRoot(const std::string& name);
/// One doorway's door: `twoLeaves` hangs two leaves, else one. Made under `parent`,
/// its volumes under `sensorRoot` (from MakeDoorSensorRoot) or, when null, on a
/// body of their own. The scene's wiring: the opening clip's end starts the
/// leaf's WaitToClose.
engine::GameObject* HangDoor(const std::string& name, const Doorway& doorway, bool twoLeaves,
                             engine::Transform* parent, engine::Transform* sensorRoot = nullptr);

/// Makes lamp `light`'s intensity follow the curve of its kind (Steady lamps are left as they are).
bool AnimateLamp(engine::GameObject& lamp, LampKind kind, float intensity);

/// The player's guns drawn with their shop models, and the gun sway on the holder.
void AddWeaponFeel(const fps::PlayerRig& rig);

}  // namespace scenes
