// The enemy soldier as a template: a body capsule tagged "Enemy", a head
// sphere tagged "Head", a navigation agent, hit points, the soldier's mind and
// a rifle in its hands, with procedural low-poly models. A level names only
// what differs from the defaults.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Transform;
}

namespace fps {

struct SoldierDef {
    std::string name = "Soldier";
    float hitPoints = 100;
    float height = 1.8f;   ///< metres, feet to the top of the head
    float radius = 0.35f;  ///< body radius, metres
    float patrolSpeed = 1.6f;
    float chaseSpeed = 4.2f;
    float damage = 6;  ///< per bullet that hits the player
    float viewDistance = 45;
    float attackRange = 30;
    float keepDistance = 6;
    float wanderRadius = 10;
    float removeBodyDelay = 10;                             ///< seconds a dead body lies
    std::vector<engine::Ref<engine::Transform>> wayPoints;  ///< patrol round; empty: wander
    engine::Color uniform{0.33f, 0.38f, 0.22f, 1};
    bool models = true;  ///< make the meshes (off for headless crowds)
    bool sounds = true;  ///< an audio source with the rifle's shot
};

/// A template that builds one soldier with `def` (copied into the template).
engine::Template SoldierTemplate(const SoldierDef& def = {});

}  // namespace fps
