// Building an attack dog: the collision box and the mind first (what the game
// plays with), then the model: a body pivot at the ground under the chest (the
// dog rolls about it when it dies), legs hung from hip pivots so that they
// swing, a head on a neck pivot so that it lunges. Every model faces +Z.
#include "game/enemies/dog_template.h"

#include <vector>

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "fps/fps_layers.h"
#include "game/enemies/dog_motion.h"
#include "game/enemies/enemy_dog_ai.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::MeshPart;
using engine::Vector3;
using engine::math::Placed;

constexpr float kHipHeight = 0.5f;  // metres: top of a leg
constexpr float kBodyLength = 0.95f;
constexpr float kBodyHeight = 0.34f;
constexpr float kBodyWidth = 0.3f;

// One coloured mesh on `g`; `tint` paints the white geometry.
void Show(GameObject& g, const engine::MeshHandle& mesh, const Color& tint) {
    g.AddComponent<engine::MeshFilter>()->mesh = mesh;
    g.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::MakeMaterial(g.name, tint));
}

engine::MeshHandle Shared(const std::vector<MeshPart>& parts) {
    return engine::ShareMesh(MeshBuilder::Flatten(MeshBuilder::Merge(parts)));
}

// Torso with the chest deeper than the loins, and the tail, built once.
engine::MeshHandle TorsoMesh() {
    static const engine::MeshHandle mesh = [] {
        const engine::Mesh torso = MeshBuilder::Box({kBodyWidth, kBodyHeight, kBodyLength});
        const engine::Mesh chest = MeshBuilder::Box({kBodyWidth * 1.08f, kBodyHeight * 1.2f, 0.36f});
        const engine::Mesh tail = MeshBuilder::Box({0.06f, 0.06f, 0.42f});
        return Shared({
            {&torso, Placed({0, kHipHeight + kBodyHeight * 0.5f, 0}), std::nullopt},
            {&chest, Placed({0, kHipHeight + kBodyHeight * 0.45f, kBodyLength * 0.32f}), std::nullopt},
            {&tail, Placed({0, kHipHeight + kBodyHeight * 0.8f, -kBodyLength * 0.5f - 0.16f}, {-35, 0, 0}),
             std::nullopt},
        });
    }();
    return mesh;
}

// Skull, muzzle, ears and eyes, round the neck pivot at the object's origin.
engine::MeshHandle HeadMesh() {
    static const engine::MeshHandle mesh = [] {
        const engine::Mesh skull = MeshBuilder::Box({0.22f, 0.22f, 0.24f});
        const engine::Mesh muzzle = MeshBuilder::Box({0.13f, 0.12f, 0.2f});
        const engine::Mesh ear = MeshBuilder::Box({0.05f, 0.12f, 0.06f});
        const engine::Mesh eye = MeshBuilder::Box({0.035f, 0.035f, 0.02f});
        const Color dark{0.08f, 0.06f, 0.05f, 1};
        return Shared({
            {&skull, Placed({0, 0.08f, 0.1f}), std::nullopt},
            {&muzzle, Placed({0, 0.03f, 0.3f}), std::nullopt},
            {&muzzle, Placed({0, 0.06f, 0.41f}, {0, 0, 0}), dark},
            {&ear, Placed({-0.07f, 0.24f, 0.05f}, {0, 0, -12}), std::nullopt},
            {&ear, Placed({0.07f, 0.24f, 0.05f}, {0, 0, 12}), std::nullopt},
            {&eye, Placed({-0.06f, 0.13f, 0.225f}), dark},
            {&eye, Placed({0.06f, 0.13f, 0.225f}), dark},
        });
    }();
    return mesh;
}

// A leg hanging down from its hip pivot at the object's origin, with its paw.
engine::MeshHandle LegMesh() {
    static const engine::MeshHandle mesh = [] {
        const engine::Mesh leg = MeshBuilder::Box({0.08f, kHipHeight, 0.09f});
        const engine::Mesh paw = MeshBuilder::Box({0.1f, 0.05f, 0.13f});
        return Shared({
            {&leg, Placed({0, -kHipHeight * 0.5f, 0}), std::nullopt},
            {&paw, Placed({0, -kHipHeight + 0.025f, 0.02f}), Color{0.2f, 0.16f, 0.12f, 1}},
        });
    }();
    return mesh;
}

void AddModel(GameObject& root, const DogDef& def, DogMotion& motion) {
    GameObject* body = GameObject::Create("Body", &root.transform());
    Show(*body, TorsoMesh(), def.coat);
    motion.body = &body->transform();

    GameObject* head = GameObject::Create("DogHead", &body->transform());
    head->transform().SetLocalPosition({0, kHipHeight + kBodyHeight * 0.9f, kBodyLength * 0.5f + 0.02f});
    Show(*head, HeadMesh(), def.coat);
    motion.head = &head->transform();

    const float x = kBodyWidth * 0.5f - 0.04f, z = kBodyLength * 0.5f - 0.1f;
    const Vector3 hips[4] = {
        {-x, kHipHeight, z}, {x, kHipHeight, z}, {-x, kHipHeight, -z}, {x, kHipHeight, -z}};
    const Color legTint{def.coat.r * 0.8f, def.coat.g * 0.8f, def.coat.b * 0.8f, 1};
    for (int i = 0; i < 4; ++i) {
        GameObject* leg = GameObject::Create("Leg" + std::to_string(i + 1), &body->transform());
        leg->transform().SetLocalPosition(hips[i]);
        Show(*leg, LegMesh(), legTint);
        motion.legs[static_cast<size_t>(i)] = &leg->transform();
    }
}

GameObject* BuildDog(const DogDef& def) {
    GameObject* root = GameObject::Create(def.name);
    root->tag = "Enemy";
    root->SetLayer(fps::FpsLayers::kEnemy);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize({kBodyWidth + 0.1f, kHipHeight + kBodyHeight + 0.2f, kBodyLength + 0.4f});
    box->SetCenter({0, (kHipHeight + kBodyHeight + 0.2f) * 0.5f, 0.1f});

    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.35f;
    agent->height = 0.8f;
    agent->speed = def.speed;
    agent->acceleration = 20;
    agent->angularSpeed = 540;
    agent->stoppingDistance = def.attackDistance * 0.5f;

    auto* animator = root->AddComponent<engine::Animator>();
    auto* ai = root->AddComponent<EnemyDogAI>();
    ai->Health = def.health;
    ai->AttackDistance = def.attackDistance;

    auto* motion = root->AddComponent<DogMotion>();
    motion->animator = animator;
    motion->agent = agent;
    if (def.models) AddModel(*root, def, *motion);
    return root;
}

}  // namespace

engine::Template DogTemplate(const DogDef& def) {
    return engine::Template(def.name, [def] { return BuildDog(def); });
}
