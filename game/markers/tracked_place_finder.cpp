// Finding the level's enemies and pickups and giving them places.
#include "game/markers/tracked_place_finder.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "fps/character_damage.h"
#include "fps/hooks.h"
#include "fps/pickup.h"
#include "game/enemies/animal_damage.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/enemy_dog_ai.h"
#include "game/enemies/enemy_heli_movement_controller.h"
#include "game/markers/location.h"
#include "game/markers/location_manager.h"
#include "game/markers/location_tracking_system.h"

namespace markers {
namespace {

// Gives a Location to outermost objects tagged "Enemy" and to pickups not yet taken, with a look
// chosen by their components. Start scans once before initialising the manager, and Update rescans
// each time scanInterval has passed. Between scans, the enemyKilled handler switches off a dead
// enemy's place.
bool UnderAnotherEnemy(const engine::GameObject& g) {
    for (const engine::Transform* t = g.transform().parent(); t; t = t->parent())
        if (t->gameObject().tag == "Enemy") return true;
    return false;
}

// An enemy already down (killed before the scan came round, its body still there).
bool Down(const engine::GameObject& target) {
    // The first of these components found decides alone; a target with none of them counts as
    // alive.
    if (auto* damage = target.GetComponent<fps::CharacterDamage>()) return damage->hitPoints <= 0;
    if (auto* dog = target.GetComponent<EnemyDogAI>()) return dog->isDead;
    if (auto* animal = target.GetComponent<AnimalDamage>()) return animal->dead();
    return false;
}

}  // namespace

void TrackedPlaceFinder::OnEnable() {
    hooks_.push_back(fps::Hooks::enemyKilled.Connect([](engine::GameObject& body) {
        // Track puts the place on the outermost tagged object, so the search goes up from the
        // body.
        if (Location* place = body.GetComponentInParent<Location>()) place->SetEnabled(false);
    }));
}

void TrackedPlaceFinder::OnDisable() {
    // Without this, enabling again would add a second connection beside the first.
    hooks_.clear();
}

const PlaceLook& TrackedPlaceFinder::LookOf(const engine::GameObject& target) const {
    // Pickup is tested first and wins over the controllers; soldiers, dogs and animals fall
    // through to the enemy look.
    if (target.GetComponent<fps::Pickup>()) return looks.pickup;
    if (target.GetComponent<EnemyHeliMovementController>()) return looks.aircraft;
    if (target.GetComponent<EnemyCarMovementController>()) return looks.vehicle;
    return looks.enemy;
}

Location* TrackedPlaceFinder::Track(engine::GameObject& target) {
    // Makes rescans harmless: an existing place keeps its look, and one switched off by a kill
    // stays off.
    if (auto* existing = target.GetComponent<Location>()) return existing;
    auto* place = target.AddComponent<Location>();
    LookOf(target).ApplyTo(*place);
    // An enemy already down (killed before the scan came round) is not tracked.
    if (Down(target)) place->SetEnabled(false);
    return place;
}

void TrackedPlaceFinder::Scan() {
    // Time beyond the interval is dropped, so at 0.1 s frames a 0.25 s interval scans every 0.3 s.
    sinceScan_ = 0;
    for (engine::GameObject* enemy : engine::GameObject::FindGameObjectsWithTag("Enemy"))
        if (!UnderAnotherEnemy(*enemy)) Track(*enemy);
    for (fps::Pickup* pickup : engine::GameObject::FindObjectsOfType<fps::Pickup>())
        if (!pickup->pickedUp) Track(pickup->gameObject());
}

void TrackedPlaceFinder::Start() {
    Scan();
    if (LocationManager* m = manager.get()) m->Init(system.get());
}

void TrackedPlaceFinder::Update() {
    sinceScan_ += engine::Time::deltaTime;
    if (sinceScan_ >= scanInterval) Scan();
}

}  // namespace markers
