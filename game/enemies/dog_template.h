// The attack dog as a template: a body box tagged "Enemy" on the enemies'
// layer, a navigation agent, the animator with its two flags, the dog's mind
// (EnemyDogAI) and a four-legged low-poly model whose running, biting and
// falling are driven by the animator (DogMotion). A scene names only what
// differs from the defaults.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/template.h"

struct DogDef {
    std::string name = "AttackDog";
    float health = 60;
    float attackDistance = 1.8f;                ///< metres
    float speed = 5.5f;                         ///< metres per second: a little slower than a running player
    engine::Color coat{0.55f, 0.4f, 0.24f, 1};  // a tan coat that stands out on the grass
    bool models = true;                         ///< make the meshes (off for headless crowds)
};

/// A template that builds one dog with `def` (copied into the template).
engine::Template DogTemplate(const DogDef& def = {});
