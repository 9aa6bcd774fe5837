// The enemy helicopter as a template: a root tagged "Enemy" on the enemy layer
// with the flight controller, the cabin's and the tail's colliders, two
// spinning rotors, two gun pods with muzzle effects, the rotor sound, and its
// bullet and wreck. A level names only what differs from the defaults.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "game/enemies/enemy_bullet_template.h"
#include "game/enemies/wreck_template.h"
#include "game/state/object_names.h"

namespace engine {
class Transform;
}

struct HelicopterDef {
    std::string name = object_names::EnemyHelicopter;
    /// Where a new helicopter appears: the level set-up brings it in without a place of its own.
    engine::Vector3 position{0, 40, -150};
    float yaw = 0;  ///< degrees
    float hitPoints = 100;
    float chaseDistanceLimit = 70;  ///< metres
    float chaseSpeed = 14;          ///< metres per second
    float moveSpeed = 10;           ///< metres per second
    float fireDelay = 1.5f;         ///< seconds
    float fireCount = 5;            ///< shots per burst
    /// Patrol way points (children of this parent); the level set-up sets them on a new helicopter.
    engine::Ref<engine::Transform> wayPoints;
    engine::Color paint{0.28f, 0.32f, 0.24f, 1};
    float mainRotorSpeed = 1440;  ///< degrees per second about the mast (steady)
    float tailRotorSpeed = 2000;  ///< degrees per second at start; winds up on its X axis
    EnemyBulletDef bullet;
    /// The wreck; empty: the helicopter's own preset in its paint.
    engine::Template wreck;
    /// A screen marker (a display element) to float above it; empty: none.
    engine::Template pointerPrefab;
    bool models = true;  ///< meshes and particle effects
    bool sounds = true;  ///< rotor loop and gunfire
};

/// A template that builds one helicopter with `def` (copied into the template).
engine::Template HelicopterTemplate(const HelicopterDef& def = {});
