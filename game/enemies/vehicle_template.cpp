// Building the enemy vehicle: colliders and the controller first, then the
// models and the engine sound.
#include "game/enemies/vehicle_template.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "fps/fps_layers.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/enemy_car_turret.h"
#include "game/enemies/enemy_models.h"
#include "game/enemies/enemy_pointer.h"
#include "game/enemies/enemy_sounds.h"
#include "game/enemies/fire_manager.h"
#include "game/enemies/wreck_template.h"

using engine::GameObject;

namespace {

// A vehicle is assembled top down: a root with the hull's collider, the driving controller and the
// gunner, a turret below it, and a gun below the turret, so that turning the turret carries the
// gun and its flash along. VehicleTemplate wraps this in a function that builds a new object tree
// from its stored settings on each run.
void MarkEnemy(GameObject& g) {
    g.tag = "Enemy";
    g.SetLayer(fps::FpsLayers::kEnemy);
}

GameObject* BuildVehicle(const VehicleDef& def) {
    GameObject* root = GameObject::Create(def.name);
    MarkEnemy(*root);
    auto* hull = root->AddComponent<engine::BoxCollider>();
    // The hull box spans heights 0.35 to 2.25 and the turret's box 2.35 to 2.95, so a gap of 0.1
    // keeps the two colliders apart. Change either size or centre with the other in mind.
    hull->SetSize({2.4f, 1.9f, 4.6f});
    hull->SetCenter({0, 1.3f, 0});
    GameObject* turret = GameObject::Create("Turret", &root->transform());
    MarkEnemy(*turret);
    turret->transform().SetLocalPosition({0, 2.65f, -0.4f});
    turret->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.6f, 1.3f});

    auto* drive = root->AddComponent<EnemyCarMovementController>();
    drive->WayPoints = def.wayPoints;
    drive->HP = def.hitPoints;
    drive->MoveSpeed = def.moveSpeed;
    WreckDef wreck = WreckDef::Vehicle(def.paint);
    wreck.models = def.models;
    wreck.sounds = def.sounds;
    // `models` and `sounds` reach only the preset built here; a wreck given in `def` is used as it
    // is.
    drive->DeadBodyReplacement = def.wreck.valid() ? def.wreck : WreckTemplate(wreck);
    drive->HuntDistance = def.huntDistance;

    // The gun at the turret's front, looking where the turret looks.
    GameObject* gun = GameObject::Create("TurretGun", &turret->transform());
    // The turret's box ends 0.65 ahead of its centre, so the gun sits 0.25 beyond its front face.
    gun->transform().SetLocalPosition({0, 0.1f, 0.9f});
    // Added even without models: its `muzzleFlash` then stays unset, which FireMuzzleShow skips.
    auto* muzzle = gun->AddComponent<FireManager>();
    auto* gunner = root->AddComponent<EnemyCarTurret>();
    gunner->Turret = &turret->transform();
    gunner->Gun = &gun->transform();
    gunner->Bullet = EnemyBulletTemplate(def.bullet);
    gunner->FireDistance = def.fireDistance;
    gunner->fireDelay = def.fireDelay;
    gunner->FireCount = def.fireCount;
    gunner->BurstPause = def.burstPause;
    gunner->SpreadDegrees = def.spreadDegrees;

    if (def.models) {
        // The flash waits switched off until the first shot restarts it.
        GameObject* flash = GameObject::Create("MuzzleFlash", &gun->transform());
        flash->transform().SetLocalPosition({0, 0, 0.3f});
        EnemyModels::AddMuzzleFlash(*flash);
        flash->SetActive(false);
        muzzle->muzzleFlash = flash;
        EnemyModels::AddTurret(*turret, def.paint);
        EnemyModels::AddVehicleHull(*GameObject::Create("Body", &root->transform()), def.paint);
    }
    if (def.sounds) {
        auto* source = root->AddComponent<engine::AudioSource>();
        source->clip = EnemySounds::EngineLoop();
        source->loop = true;
        source->playOnAwake = true;
        source->spatialBlend = 1;
        source->minDistance = 5;
        source->maxDistance = 150;
        gunner->fireSound = EnemySounds::Gunfire();
    }
    if (def.pointerPrefab.valid()) root->AddComponent<EnemyPointer>()->PointerPrefab = def.pointerPrefab;
    return root;
}

}  // namespace

engine::Template VehicleTemplate(const VehicleDef& def) {
    // Captured by value because the function runs after this call returns, when a default `def`
    // argument no longer exists.
    return engine::Template(def.name, [def] { return BuildVehicle(def); });
}
