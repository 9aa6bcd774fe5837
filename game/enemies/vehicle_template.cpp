// Building the enemy vehicle: colliders and the controller first, then the
// models and the engine sound.
#include "game/enemies/vehicle_template.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "fps/fps_layers.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/enemy_models.h"
#include "game/enemies/enemy_pointer.h"
#include "game/enemies/enemy_sounds.h"
#include "game/enemies/wreck_template.h"

using engine::GameObject;

namespace {

// Builds a jeep's object tree when the template is run: a root with the hull's collider and the
// driving controller, a turret child with a collider of its own, then models, engine loop and
// marker as the definition asks. Both objects with colliders are marked as enemies.
void MarkEnemy(GameObject& g) {
    g.tag = "Enemy";
    g.SetLayer(fps::FpsLayers::kEnemy);
}

GameObject* BuildVehicle(const VehicleDef& def) {
    GameObject* root = GameObject::Create(def.name);
    MarkEnemy(*root);
    auto* hull = root->AddComponent<engine::BoxCollider>();
    hull->SetSize({2.4f, 1.9f, 4.6f});
    // Centred at 1.3, the 1.9 metre high box spans y = 0.35 to 2.25, which keeps it clear of the
    // ground at the root's origin.
    hull->SetCenter({0, 1.3f, 0});
    GameObject* turret = GameObject::Create("Turret", &root->transform());
    MarkEnemy(*turret);
    // The turret's box spans y = 2.35 to 2.95, just above the hull's top at 2.25, so the two do
    // not overlap.
    turret->transform().SetLocalPosition({0, 2.65f, -0.4f});
    turret->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.6f, 1.3f});

    auto* drive = root->AddComponent<EnemyCarMovementController>();
    drive->WayPoints = def.wayPoints;
    drive->HP = def.hitPoints;
    drive->MoveSpeed = def.moveSpeed;
    WreckDef wreck = WreckDef::Vehicle(def.paint);
    // A vehicle built without models or sounds passes that on to its preset wreck; a wreck from
    // the definition is taken as it is.
    wreck.models = def.models;
    wreck.sounds = def.sounds;
    drive->DeadBodyReplacement = def.wreck.valid() ? def.wreck : WreckTemplate(wreck);

    if (def.models) {
        EnemyModels::AddTurret(*turret, def.paint);
        // The hull's model gets a child of its own, while the turret's goes on the object that
        // already holds its collider.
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
    }
    if (def.pointerPrefab.valid()) root->AddComponent<EnemyPointer>()->PointerPrefab = def.pointerPrefab;
    return root;
}

}  // namespace

engine::Template VehicleTemplate(const VehicleDef& def) {
    return engine::Template(def.name, [def] { return BuildVehicle(def); });
}
