// The enemy vehicle as a template: an armoured jeep with a turret, its root
// tagged "Enemy" on the enemy layer with the driving controller, the gunner and
// the hull's collider, the turret's collider below it with the gun's muzzle,
// the engine and gun sounds, its bullet and its wreck. A level names only what
// differs from the defaults.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "game/enemies/enemy_bullet_template.h"

namespace engine {
class Transform;
}

struct VehicleDef {
    std::string name = "EnemyVehicle";
    float hitPoints = 200;
    float moveSpeed = 7;       ///< metres per second
    float huntDistance = 110;  ///< metres: a player this close draws it along the loop (0: never)
    float fireDistance = 60;   ///< metres: a player this close and in sight is fired at
    float fireDelay = 1.5f;    ///< seconds of the player in sight before a burst
    int fireCount = 4;         ///< shots per burst
    float burstPause = 6;      ///< seconds between a burst's end and the next aim
    float spreadDegrees = 2;   ///< how far off the aim line a shot may leave
    EnemyBulletDef bullet;
    /// The loop it drives (children of this parent); unset: straight on.
    engine::Ref<engine::Transform> wayPoints;
    engine::Color paint{0.42f, 0.4f, 0.3f, 1};
    /// The wreck; empty: the vehicle's own preset in its paint.
    engine::Template wreck;
    /// A screen marker (a display element) to float above it; empty: none.
    engine::Template pointerPrefab;
    bool models = true;  ///< meshes and particle effects
    bool sounds = true;  ///< the engine loop and the gun
};

/// A template that builds one vehicle with `def` (copied into the template). Its
/// origin is the ground under its middle.
engine::Template VehicleTemplate(const VehicleDef& def = {});
