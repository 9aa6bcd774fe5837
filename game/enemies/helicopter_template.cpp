// Building an enemy helicopter: colliders and the controller first (what the
// game plays with), then rotors, guns, models and sound.
#include "game/enemies/helicopter_template.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "fps/fps_layers.h"
#include "game/enemies/enemy_heli_movement_controller.h"
#include "game/enemies/enemy_models.h"
#include "game/enemies/enemy_pointer.h"
#include "game/enemies/enemy_sounds.h"
#include "game/enemies/fire_manager.h"
#include "game/enemies/heli_fan_rotation.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Assembles a helicopter's object tree from a HelicopterDef each time the template is run.
// BuildHelicopter makes the root and tail, hands the flight controller its settings, bullet, wreck
// and gun transforms, then adds rotors, and models, sound and marker where the definition asks for
// them. Rotor and Gun make named children of the root and return them for further fitting.
// MarkEnemy goes on the two objects that carry colliders.
void MarkEnemy(GameObject& g) {
    g.tag = "Enemy";
    g.SetLayer(fps::FpsLayers::kEnemy);
}

// The spinning component sits on the returned object, so blades added to it later turn with it;
// without models it is a bare turning node.
GameObject* Rotor(GameObject& root, const char* name, const Vector3& at, Axis axis, float speed) {
    GameObject* rotor = GameObject::Create(name, &root.transform());
    rotor->transform().SetLocalPosition(at);
    auto* spin = rotor->AddComponent<HeliFanRotation>();
    spin->HeliAxisToRotate = axis;
    spin->Speed = speed;
    return rotor;
}

// The gun object is made even without models, since the controller needs its transform. Its
// FireManager then has no effects set, and FireMuzzleShow skips them.
GameObject* Gun(GameObject& root, const char* name, const Vector3& at, bool models) {
    GameObject* gun = GameObject::Create(name, &root.transform());
    gun->transform().SetLocalPosition(at);
    auto* muzzle = gun->AddComponent<FireManager>();
    if (models) {
        GameObject* pod = GameObject::Create("Pod", &gun->transform());
        pod->transform().SetLocalPosition({0, 0, -0.3f});
        EnemyModels::AddGunPod(*pod);
        // Both effects wait switched off until the first shot restarts them.
        GameObject* flash = GameObject::Create("MuzzleFlash", &gun->transform());
        flash->transform().SetLocalPosition({0, 0, 0.5f});
        EnemyModels::AddMuzzleFlash(*flash);
        flash->SetActive(false);
        GameObject* shells = GameObject::Create("Shells", &gun->transform());
        // Shells are thrown along this object's +Z, so the quarter turn sends them outward: the
        // left gun at x = -1.6 gets -90 degrees, which turns +Z to the root's -X.
        shells->transform().SetLocalRotation(engine::math::Euler(0, at.x < 0 ? -90.0f : 90.0f, 0));
        EnemyModels::AddShellEffect(*shells);
        shells->SetActive(false);
        muzzle->muzzleFlash = flash;
        muzzle->bulletShellEffect = shells;
    }
    return gun;
}

GameObject* BuildHelicopter(const HelicopterDef& def) {
    GameObject* root = GameObject::Create(def.name);
    root->transform().SetPositionAndRotation(def.position, engine::math::Euler(0, def.yaw, 0));
    MarkEnemy(*root);
    auto* cabin = root->AddComponent<engine::BoxCollider>();
    cabin->SetSize({2.2f, 2.0f, 5.0f});
    // Moved 1 metre forward, the 5 metre box spans z = -1.5 to 3.5.
    cabin->SetCenter({0, 0, 1.0f});
    GameObject* tail = GameObject::Create("Tail", &root->transform());
    MarkEnemy(*tail);
    tail->transform().SetLocalPosition({0, 0.4f, -4.8f});
    tail->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.2f, 5.0f});

    auto* flight = root->AddComponent<EnemyHeliMovementController>();
    flight->HP = def.hitPoints;
    flight->WayPoints = def.wayPoints;
    flight->ChaseDistanceLimit = def.chaseDistanceLimit;
    flight->ChaseSpeed = def.chaseSpeed;
    flight->MoveSpeed = def.moveSpeed;
    flight->fireDelay = def.fireDelay;
    flight->FireCount = def.fireCount;
    flight->Bullet = EnemyBulletTemplate(def.bullet);
    WreckDef wreck = WreckDef::Helicopter(def.paint);
    wreck.models = def.models;
    wreck.sounds = def.sounds;
    // A wreck given in the definition wins; otherwise the preset follows this helicopter's paint
    // and its models and sounds switches.
    flight->DeadBodyReplacement = def.wreck.valid() ? def.wreck : WreckTemplate(wreck);
    // The left gun is made first and so comes first in Guns; the two mirror each other at x = -1.6
    // and 1.6.
    for (float side : {-1.0f, 1.0f})
        flight->Guns.push_back(
            &Gun(*root, side < 0 ? "GunLeft" : "GunRight", {side * 1.6f, -0.7f, 1.2f}, def.models)
                 ->transform());

    // HeliFanRotation leaves the speed alone on Y, so the default 1440 stays at 4 turns a second.
    // On X the tail rotor gains 5000 each second, going from 2000 to 10000 in about 1.6 seconds.
    GameObject* mainRotor = Rotor(*root, "MainRotor", {0, 1.45f, 0}, Axis::Y, def.mainRotorSpeed);
    GameObject* tailRotor = Rotor(*root, "TailRotor", {0.3f, 0.9f, -7.0f}, Axis::X, def.tailRotorSpeed);
    if (def.models) {
        GameObject* body = GameObject::Create("Body", &root->transform());
        EnemyModels::AddHelicopterBody(*body, def.paint);
        EnemyModels::AddMainRotor(*mainRotor, 5);
        EnemyModels::AddTailRotor(*tailRotor, 0.8f);
    }
    if (def.sounds) {
        auto* source = root->AddComponent<engine::AudioSource>();
        source->clip = EnemySounds::RotorLoop();
        source->loop = true;
        source->playOnAwake = true;
        source->spatialBlend = 1;  // heard from where it flies
        source->minDistance = 10;
        source->maxDistance = 300;
        flight->fireSound = EnemySounds::Gunfire();
    }
    if (def.pointerPrefab.valid()) root->AddComponent<EnemyPointer>()->PointerPrefab = def.pointerPrefab;
    return root;
}

}  // namespace

// Nothing is built here: the lambda runs later, and each run makes a separate tree.
engine::Template HelicopterTemplate(const HelicopterDef& def) {
    return engine::Template(def.name, [def] { return BuildHelicopter(def); });
}
