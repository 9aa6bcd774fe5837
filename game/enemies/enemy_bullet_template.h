// The enemy bullet as a template: a small fast ball with a rigid body that
// sweeps its path (so it cannot skip through the player or a thin wall between
// two physics steps), the bullet behaviour and a glowing tracer.
#pragma once

#include <string>

#include "engine/core/template.h"

struct EnemyBulletDef {
    std::string name = "EnemyBullet";
    float lifeTime = 3;       ///< seconds before an unspent bullet goes
    float radius = 0.08f;     ///< metres
    float mass = 0.05f;       ///< kilograms
    bool useGravity = false;  ///< at 250 m/s the drop is not worth the miss it causes
    bool models = true;       ///< make the tracer mesh
};

/// A template that builds one bullet with `def` (copied into the template). It is on the
/// ignore-raycast layer, so that the player's aim and shots pass through it; building one
/// also stops that layer colliding with itself, so that bullets pass through each other.
engine::Template EnemyBulletTemplate(const EnemyBulletDef& def = {});
