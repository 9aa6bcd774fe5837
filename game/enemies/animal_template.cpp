// Building a wild animal: colliders, volumes and behaviours first, then the model.
#include "game/enemies/animal_template.h"

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "fps/fps_layers.h"
#include "game/enemies/animal_ai.h"
#include "game/enemies/animal_ai_collider.h"
#include "game/enemies/animal_clips.h"
#include "game/enemies/animal_damage.h"
#include "game/enemies/animal_layers.h"
#include "game/enemies/player_detection.h"

using engine::GameObject;

namespace {

// Assembles a wild animal from its AnimalDef and wraps that in a template. BuildAnimal sets up the
// root with its collider, agent, clips, behaviour and damage, then adds the sensing volumes where
// needed, the model and the head's collider. The order matters: the clip list takes its names from
// the behaviour and the damage component, and the head's collider needs the neck that the model
// provides.
void Volume(GameObject& root, const char* name, float radius, const char* tag) {
    GameObject* g = GameObject::Create(name, &root.transform());
    if (tag) g->tag = tag;
    g->SetLayer(AnimalLayers::kVolume);
    auto* sphere = g->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(radius);
    sphere->SetCenter({0, 0.8f, 0});
    g->AddComponent<PlayerDetection>();
}

GameObject* BuildAnimal(const AnimalDef& def) {
    const AnimalBody b = AnimalModels::BodyOf(def.kind);
    GameObject* root = GameObject::Create(def.name);
    root->tag = "Enemy";
    root->SetLayer(fps::FpsLayers::kEnemy);
    auto* box = root->AddComponent<engine::BoxCollider>();
    // Covers the torso but not the legs: the deer's box is 0.65 high around 1.0, so it spans 0.675
    // to 1.325 above the ground.
    box->SetSize({b.width, b.depth + 0.1f, b.length});
    box->SetCenter({0, b.bodyHeight, 0});

    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->radius = b.width * 0.6f;
    agent->height = b.bodyHeight + b.depth * 0.5f;
    agent->speed = def.chaseSpeed;
    agent->acceleration = 12;
    agent->angularSpeed = 360;
    // Stopping at half the bite radius leaves a margin, so a chaser halts well within reach: with
    // a radius of 2 it stops at 1.
    agent->stoppingDistance = def.biteRadius * 0.5f;

    auto* clips = root->AddComponent<AnimalClips>();
    clips->grazeEvery = def.grazeEvery;
    AnimalBehaviour* ai = nullptr;
    // Exactly one sense is added. The distance sense takes both radii as plain numbers; the other
    // gets them as trigger volumes further down.
    if (def.byDistance) {
        auto* older = root->AddComponent<AnimalAi>();
        older->noticeDistance = def.detectRadius;
        older->minDistanceToPlayer = def.biteRadius;
        ai = older;
    } else {
        ai = root->AddComponent<AnimalAiCollider>();
    }
    ai->AttackAbleAnimal = def.attacking;
    ai->damagePower = def.bitePower;
    ai->attackRate = def.attackRate;
    ai->chaseSpeed = def.chaseSpeed;
    ai->fleeSpeed = def.fleeSpeed;
    ai->lookAhead = def.lookAhead;
    // The names come from the behaviour's own fields, so that the clips it asks for are found by
    // Play.
    clips->clips = {
        {ai->idleAnim, AnimalMotion::Idle, 2.5f, true},
        {ai->runAnim, AnimalMotion::Run, def.attacking ? 0.5f : 0.6f, true},
        {ai->attack2Anim, AnimalMotion::Bite, 0.6f, false},
    };
    auto* damage = root->AddComponent<AnimalDamage>();
    damage->animalLife = def.life;
    damage->animalKillReward = def.killReward;
    damage->targetKilling = def.targetKilling;
    // Does not loop, so the body stays down after 1 second until AnimalDamage removes it at 3.
    clips->clips.push_back({damage->dieAnim, AnimalMotion::Die, 1.0f, false});

    if (!def.byDistance) {
        Volume(*root, "Detection", def.detectRadius, nullptr);
        if (def.attacking) Volume(*root, "BitingRange", def.biteRadius, PlayerDetection::kBitingTag);
    }

    clips->parts = AnimalModels::Build(*root, def.kind, def.coat, def.models);
    // The head's collider rides on the neck, so that it follows the head's clips.
    if (engine::Transform* neck = clips->parts.head.get()) {
        GameObject* head = GameObject::Create(kAnimalHeadName, neck);
        head->tag = "Head";
        head->SetLayer(fps::FpsLayers::kEnemy);
        // The neck's position is relative to the torso, so the body height is added to bring it
        // into the root's space. For the deer the neck is at (0, 1.12, 0.567) and the head at (0,
        // 1.7, 0.9), which leaves (0, 0.58, 0.333) as the local position.
        const engine::Vector3 neckAt = neck->localPosition() + engine::Vector3{0, b.bodyHeight, 0};
        head->transform().SetLocalPosition(engine::Vector3{0, b.bodyHeight + b.headUp, b.headForward} -
                                           neckAt);
        head->AddComponent<engine::SphereCollider>()->SetRadius(b.headRadius);
    }
    return root;
}

}  // namespace

engine::Template AnimalTemplate(const AnimalDef& def) {
    // `def` is captured by value, so the template stays usable after the caller's definition is
    // gone.
    return engine::Template(def.name, [def] { return BuildAnimal(def); });
}
