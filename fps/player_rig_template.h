// The player as a template: the root "Player" holding the body "FPS Player"
// (tagged "Player": controller, input, movement, aiming, head-bob, hit
// points), the "Main Camera" (look and camera control) and the weapon holder
// with every gun of the weapon order, each tagged "gun" with a "Mesh" model.
#pragma once

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "fps/weapon_catalog.h"
#include "fps/weapon_def.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace fps {

class CameraControl;
class FPSPlayer;
class FPSWalker;
class InputControl;
class MouseLook;
class PlayerWeapons;

struct PlayerRigDef {
    std::string rootName = "Player";
    std::string bodyName = "FPS Player";
    float maximumHitPoints = 100;
    float height = 1.8f;  ///< metres, standing
    float radius = 0.35f;
    float walkSpeed = 4.2f;
    float sprintSpeed = 7;
    float jumpSpeed = 5.5f;
    float fieldOfView = 65;  ///< vertical degrees, unzoomed
    std::vector<WeaponDef> weapons = WeaponCatalog::DefaultOrder();
    std::vector<int> gunStoreOrder = WeaponCatalog::DefaultGunStoreOrder();
    int firstWeapon = 0;         ///< position in `weapons` drawn at start
    bool ownAllWeapons = false;  ///< every gun owned from the start (else only the first)
    bool readDevices = true;     ///< the input reads keyboard, mouse, touch and pad (off: HUD values only)
    bool models = true;          ///< make the gun meshes
    bool sounds = true;          ///< give the guns an audio source and their shot, click and reload sounds
};

/// A template that builds the player rig with `def` (copied into the template).
engine::Template PlayerRigTemplate(const PlayerRigDef& def = {});

/// The parts of a built rig, found under its root (null when a part is missing).
struct PlayerRig {
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    FPSPlayer* player = nullptr;
    FPSWalker* walker = nullptr;
    InputControl* input = nullptr;
    PlayerWeapons* weapons = nullptr;
    MouseLook* look = nullptr;
    CameraControl* cameraControl = nullptr;
    engine::Camera* camera = nullptr;

    /// Do not keep the pointers across frames; keep the root's Ref and look again.
    static PlayerRig Of(engine::GameObject* root);
};

}  // namespace fps
