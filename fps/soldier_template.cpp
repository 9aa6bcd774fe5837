// Building an enemy soldier: collision shapes first (they are what the game
// plays with), then the models (what the player sees).
#include "fps/soldier_template.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "fps/character_damage.h"
#include "fps/fps_layers.h"
#include "fps/fps_models.h"
#include "fps/soldier_ai.h"

namespace fps {

using engine::GameObject;
using engine::Vector3;

namespace {

// Assembles one soldier as a root object carrying the capsule, navigation agent, hit points and
// mind, with child objects for the head, the weapon and, when wanted, the body model.
// SoldierTemplate wraps a definition in a callable, and each run of that callable comes here and
// copies the definition's values into fresh components. Heights are measured from the feet at the
// root's origin, so the body height worked out first also decides where the capsule, gun and model
// sit.
GameObject* BuildSoldier(const SoldierDef& def) {
    const float headRadius = 0.17f;
    const float bodyHeight = def.height - 2 * headRadius;  // the head sits on top, outside the body's capsule

    GameObject* root = GameObject::Create(def.name);
    root->tag = "Enemy";
    root->SetLayer(FpsLayers::kEnemy);
    auto* body = root->AddComponent<engine::CapsuleCollider>();
    body->SetRadius(def.radius);
    body->SetHeight(bodyHeight);
    // Half the height puts the capsule's bottom at the feet: a height of 1.8 gives a bodyHeight of
    // 1.46 and a centre at 0.73.
    body->SetCenter({0, bodyHeight * 0.5f, 0});

    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->radius = def.radius + 0.05f;
    agent->height = def.height;
    agent->speed = def.patrolSpeed;
    agent->acceleration = 12;
    agent->angularSpeed = 360;

    auto* damage = root->AddComponent<CharacterDamage>();
    damage->hitPoints = def.hitPoints;
    damage->removeBodyDelay = def.removeBodyDelay;

    auto* ai = root->AddComponent<SoldierAI>();
    ai->wayPoints = def.wayPoints;
    ai->wanderRadius = def.wanderRadius;
    ai->patrolSpeed = def.patrolSpeed;
    ai->chaseSpeed = def.chaseSpeed;
    ai->damage = def.damage;
    ai->viewDistance = def.viewDistance;
    ai->attackRange = def.attackRange;
    ai->keepDistance = def.keepDistance;
    ai->eyeHeight = def.height - headRadius;
    if (def.sounds) {
        // Being static, the clip is synthesised once, for the first soldier with sounds, and
        // shared by later ones.
        static const engine::AudioClipHandle gunshot = engine::Synth::Gunshot();
        ai->fireSound = gunshot;
        auto* source = root->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = 1;  // heard from where the soldier stands
        source->maxDistance = 120;
    }

    GameObject* head = GameObject::Create("Head", &root->transform());
    head->tag = "Head";
    head->SetLayer(FpsLayers::kEnemy);
    // For a height of 1.8 the centre is at 1.63, so the sphere spans 1.46 to 1.8.
    // WeaponBehavior::HandleHit compares the struck object's tag with "Head", so the tag must stay
    // on the object holding this collider.
    head->transform().SetLocalPosition({0, def.height - headRadius, 0});
    head->AddComponent<engine::SphereCollider>()->SetRadius(headRadius);

    GameObject* gun = GameObject::Create("Weapon", &root->transform());
    gun->transform().SetLocalPosition({def.radius * 0.6f, bodyHeight * 0.72f, def.radius + 0.25f});
    damage->weaponObject = gun;

    if (def.models) {
        GameObject* model = GameObject::Create("Model", &root->transform());
        model->transform().SetLocalPosition({0, bodyHeight * 0.5f, 0});
        FpsModels::AddBody(*model, def.radius, bodyHeight, def.uniform);
        FpsModels::AddHead(*head, headRadius);
        FpsModels::AddRifle(*gun);
    }
    return root;
}

}  // namespace

engine::Template SoldierTemplate(const SoldierDef& def) {
    // The lambda holds its own copy of def, so the template stays usable after the caller's
    // definition is gone.
    return engine::Template(def.name, [def] { return BuildSoldier(def); });
}

}  // namespace fps
