// Building the player rig. The weapons are made under the holder in the order
// of the definition; all but the first start inactive (the holder draws one).
#include "fps/player_rig_template.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "fps/camera_control.h"
#include "fps/fps_layers.h"
#include "fps/fps_models.h"
#include "fps/fps_player.h"
#include "fps/fps_walker.h"
#include "fps/horizontal_bob.h"
#include "fps/input_control.h"
#include "fps/ironsights.h"
#include "fps/mouse_look.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"

namespace fps {

using engine::GameObject;
using engine::Vector3;

namespace {

// Assembles a whole player from one definition: body, camera and weapon holder are made as
// siblings under the root, then tied together by references. The order matters, as later steps use
// components made earlier, and the links that cross between the three parts are set once both ends
// exist. PlayerRigTemplate defers this work to a stored function, and PlayerRig::Of later finds
// the same parts again by component type.
struct RigSounds {
    engine::AudioClipHandle gunshot = engine::Synth::Gunshot();
    engine::AudioClipHandle click = engine::Synth::Click();
};

/// Made once, shared by every gun of every rig.
const RigSounds& Sounds() {
    // Synthesised on the first call, which happens when a gun is built with sounds on.
    static const RigSounds sounds;
    return sounds;
}

GameObject* BuildRig(const PlayerRigDef& def) {
    GameObject* root = GameObject::Create(def.rootName);

    GameObject* body = GameObject::Create(def.bodyName, &root->transform());
    body->tag = "Player";
    body->SetLayer(FpsLayers::kPlayer);
    auto* cc = body->AddComponent<engine::CharacterController>();
    cc->SetRadius(def.radius);
    cc->SetHeight(def.height);
    // Half the height up, so the capsule stands on the body's origin: 1.8 m tall gives a centre at
    // 0.9.
    cc->SetCenter({0, def.height * 0.5f, 0});
    auto* input = body->AddComponent<InputControl>();
    input->readDevices = def.readDevices;
    body->AddComponent<HorizontalBob>()->walkSpeed = def.walkSpeed;
    auto* walker = body->AddComponent<FPSWalker>();
    walker->walkSpeed = def.walkSpeed;
    walker->sprintSpeed = def.sprintSpeed;
    walker->jumpSpeed = def.jumpSpeed;
    walker->standingHeight = def.height;
    auto* sights = body->AddComponent<Ironsights>();
    auto* player = body->AddComponent<FPSPlayer>();
    // Both are set, so the player starts at full health whatever maximum the definition gives.
    player->maximumHitPoints = player->hitPoints = def.maximumHitPoints;

    GameObject* camObj = GameObject::Create("Main Camera", &root->transform());
    camObj->tag = "MainCamera";
    // The camera is no child of the body, so its eye height is worked out here from the standing
    // height and the walker's eyeBelowTop.
    camObj->transform().SetLocalPosition({0, def.height - walker->eyeBelowTop, 0});
    camObj->AddComponent<engine::Camera>()->fieldOfView = def.fieldOfView;
    camObj->AddComponent<engine::AudioListener>();
    auto* look = camObj->AddComponent<MouseLook>();
    look->input = input;
    look->body = &body->transform();
    auto* camControl = camObj->AddComponent<CameraControl>();
    camControl->player = player;
    camControl->mouseLook = look;
    camControl->baseFieldOfView = def.fieldOfView;

    // A sibling of the camera, not its child: it follows the view because Ironsights::PlaceHolder
    // moves it, through the links set at the end.
    GameObject* holderObj = GameObject::Create("Weapons", &root->transform());
    auto* holder = holderObj->AddComponent<PlayerWeapons>();
    holder->cameraTransform = &camObj->transform();
    holder->player = player;
    holder->gunStoreOrder = def.gunStoreOrder;
    holder->firstWeapon = def.firstWeapon;
    for (size_t i = 0; i < def.weapons.size(); ++i) {
        const WeaponDef& w = def.weapons[i];
        GameObject* gun = GameObject::Create(w.name, &holderObj->transform());
        gun->tag = "gun";
        auto* behavior = gun->AddComponent<WeaponBehavior>();
        behavior->def = w;
        if (def.sounds) {
            behavior->fireSound = Sounds().gunshot;
            behavior->emptySound = behavior->reloadSound = Sounds().click;
            auto* source = gun->AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
        }
        // PlayerWeapons::Start marks the gun it draws first as owned too, so a firstWeapon that
        // falls back to 0 still leaves the player armed.
        behavior->haveWeapon = def.ownAllWeapons || static_cast<int>(i) == def.firstWeapon;
        // Pushed for each definition in turn, so a position in `def.weapons` is the same position
        // in weaponOrder. firstWeapon and gunStoreOrder rely on that.
        holder->weaponOrder.push_back(behavior);
        GameObject* mesh = GameObject::Create("Mesh", &gun->transform());
        if (def.models) FpsModels::AddGun(*mesh, w);
        // A firstWeapon outside the list leaves all guns inactive here; PlayerWeapons::Start then
        // picks weapon 0.
        gun->SetActive(static_cast<int>(i) == def.firstWeapon);
    }

    player->input = input;
    player->walker = walker;
    player->ironsights = sights;
    player->weapons = holder;
    player->cameraControl = camControl;
    sights->player = player;
    sights->weaponHolder = &holderObj->transform();
    sights->cameraTransform = &camObj->transform();
    return root;
}

}  // namespace

engine::Template PlayerRigTemplate(const PlayerRigDef& def) {
    // The lambda holds a copy of the definition, so the caller's may change or go away before the
    // rig is built.
    return engine::Template(def.rootName, [def] { return BuildRig(def); });
}

PlayerRig PlayerRig::Of(GameObject* root) {
    PlayerRig rig;
    rig.root = root;
    // A null root gives a rig with all its pointers null.
    if (!root) return rig;
    rig.player = root->GetComponentInChildren<FPSPlayer>(true);
    // The body is found through its FPSPlayer, not by name or tag, so custom body names work and a
    // missing player means a null body.
    rig.body = rig.player ? &rig.player->gameObject() : nullptr;
    rig.walker = root->GetComponentInChildren<FPSWalker>(true);
    rig.input = root->GetComponentInChildren<InputControl>(true);
    rig.weapons = root->GetComponentInChildren<PlayerWeapons>(true);
    rig.look = root->GetComponentInChildren<MouseLook>(true);
    rig.cameraControl = root->GetComponentInChildren<CameraControl>(true);
    rig.camera = root->GetComponentInChildren<engine::Camera>(true);
    return rig;
}

}  // namespace fps
