// Player package benchmarks: a headless frame with fifty soldiers chasing a
// player who runs in circles, and one shot of a weapon (its ray cast and hit
// handling) against a small level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "fps/fps_layers.h"
#include "fps/fps_player.h"
#include "fps/input_control.h"
#include "fps/mouse_look.h"
#include "fps/player_rig_template.h"
#include "fps/player_weapons.h"
#include "fps/soldier_ai.h"
#include "fps/soldier_template.h"
#include "fps/weapon_behavior.h"

using namespace engine;

namespace {

// Times a whole engine frame with soldiers hunting the player, a single Fire call and a single ray
// cast. Each benchmark makes its own Engine and has BuildYard fill it with boxes from Block; the
// first two then add a player through SpawnPlayer. The yard has to come first, since soldiers need
// its navigation mesh and shots need its colliders. Set-up stays outside the timed loops.
void Block(const Vector3& center, const Vector3& size) {
    GameObject* g = GameObject::Create("Block");
    g->transform().SetPosition(center);
    g->AddComponent<BoxCollider>()->SetSize(size);
}

/// A 120 m yard with crates, baked for the soldiers.
void BuildYard(Engine& engine) {
    engine.GetOrAddSystem<PhysicsSystem>();
    Block({0, -0.5f, 0}, {120, 1, 120});
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 0.39 rad make just under a full turn while the radius grows from 12 to
        // 27, so the crates lie on a spiral.
        const float a = static_cast<float>(i) * 0.39f;
        Block(
            {std::cos(a) * (12.0f + static_cast<float>(i)), 1, std::sin(a) * (12.0f + static_cast<float>(i))},
            {2, 2, 2});
    }
    // The bake reads the scene, so it must follow the last Block; a crate added later would be
    // missing from the mesh.
    auto data = NavMeshBuilder::Bake(NavMeshSource::FromScene());
    engine.GetOrAddSystem<NavSystem>().SetActive(data);
}

fps::PlayerRig SpawnPlayer() {
    fps::PlayerRigDef def;
    // With devices unread, the benchmark itself steers through the rig's input and look.
    def.readDevices = false;
    def.models = false;
    def.sounds = false;  // no audio system mixes (and drains) them here
    fps::PlayerRig rig =
        fps::PlayerRig::Of(Instantiate(fps::PlayerRigTemplate(def), {0, 0.05f, 0}, math::kIdentity));
    // Fifty soldiers attack for the whole run; a player who died would change what is measured.
    rig.player->invulnerable = true;
    return rig;
}

void BM_FiftySoldiersChasingThePlayer(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    // A fixed seed keeps the random choices comparable between runs.
    Random::InitState(3);
    Engine engine;
    BuildYard(engine);
    fps::PlayerRig rig = SpawnPlayer();
    fps::SoldierDef def;
    def.models = false;
    def.sounds = false;
    const Template soldier = fps::SoldierTemplate(def);
    std::vector<fps::SoldierAI*> soldiers;
    for (int i = 0; i < 50; ++i) {
        // Fifty steps of 0.1257 rad close one full circle, and i % 5 spreads the soldiers over
        // radii 25, 29, 33, 37 and 41.
        const float a = static_cast<float>(i) * 0.1257f;
        const float r = 25.0f + static_cast<float>(i % 5) * 4.0f;
        GameObject* s = Instantiate(soldier, {std::cos(a) * r, 0, std::sin(a) * r}, math::kIdentity);
        soldiers.push_back(s->GetComponent<fps::SoldierAI>());
    }
    engine.Frame(1 / 60.f);
    for (fps::SoldierAI* s : soldiers) s->Alert(rig.body->transform().position());
    // The player runs in circles so that the soldiers keep working out new paths.
    rig.input->moveStick = {0, 1};
    auto step = [&] {
        // One degree per frame, so a full circle takes 360 steps, or six simulated seconds.
        rig.look->yaw += 1.0f;
        engine.Frame(1 / 60.f);
    };
    // Two simulated seconds untimed, so the chase is under way when timing starts.
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : state) step();
    int chasing = 0;
    // Counted after the timed loop: a figure well below 50 means that many soldiers had gone back
    // to patrol and the frames were lighter than intended.
    for (fps::SoldierAI* s : soldiers) chasing += s->state != fps::SoldierState::Patrol;
    state.counters["soldiers_hunting"] = chasing;
}
BENCHMARK(BM_FiftySoldiersChasingThePlayer)->Unit(benchmark::kMicrosecond);

void BM_OneWeaponShot(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Engine engine;
    BuildYard(engine);
    fps::PlayerRig rig = SpawnPlayer();
    engine.Frame(1 / 60.f);
    fps::WeaponBehavior* gun = rig.weapons->CurrentWeapon();
    gun->def.fireRate = 0;
    gun->def.bulletsPerClip = 0;
    // About a billion rounds, so the loop does not run dry.
    gun->ammo = 1 << 30;
    // Without spread each shot follows the same line, so iterations do equal work.
    gun->def.spreadUnzoomed = 0;
    rig.look->SetFacing(0, -5);  // at the ground 20 m ahead
    engine.Frame(1 / 60.f);
    for (auto _ : state) benchmark::DoNotOptimize(gun->Fire());
}
BENCHMARK(BM_OneWeaponShot)->Unit(benchmark::kMicrosecond);

void BM_OneAimRayCast(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Engine engine;
    BuildYard(engine);
    // The ray starts 1.68 up and drops 0.08 per unit forward, so it passes between the crates and
    // meets the floor at z = 21, x = 4.2.
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast({0, 1.68f, 0}, {0.2f, -0.08f, 1}, hit, 400,
                                                  fps::FpsLayers::kPlayerShotMask,
                                                  QueryTriggerInteraction::Ignore));
}
BENCHMARK(BM_OneAimRayCast)->Unit(benchmark::kMicrosecond);

}  // namespace
