// Enemy benchmarks: a headless frame with the helicopter in its attack cycle
// (closing in, bursts of bullets in flight, patrols) and the vehicle driving its
// loop over a small level with the player, and the helicopter's death step
// (wreck, blast, particles) on its own.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "fps/fps_player.h"
#include "fps/player_rig_template.h"
#include "game/enemies/bullet_effect.h"
#include "game/enemies/enemy_car_movement_controller.h"
#include "game/enemies/enemy_heli_movement_controller.h"
#include "game/enemies/helicopter_template.h"
#include "game/enemies/vehicle_template.h"

using namespace engine;

namespace {

void Block(const Vector3& center, const Vector3& size) {
    GameObject* g = GameObject::Create("Block");
    g->transform().SetPosition(center);
    g->AddComponent<BoxCollider>()->SetSize(size);
}

/// A 200 m field with a ring of buildings, baked for navigation, and an invulnerable player.
fps::PlayerRig BuildField(Engine& engine) {
    engine.GetOrAddSystem<PhysicsSystem>();
    Block({0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.5236f;
        Block({std::cos(a) * 45, 4, std::sin(a) * 45}, {8, 8, 8});
    }
    engine.GetOrAddSystem<NavSystem>().SetActive(NavMeshBuilder::Bake(NavMeshSource::FromScene()));
    fps::PlayerRigDef def;
    def.readDevices = false;
    def.models = false;
    def.sounds = false;
    fps::PlayerRig rig =
        fps::PlayerRig::Of(Instantiate(fps::PlayerRigTemplate(def), {0, 0.05f, 0}, math::kIdentity));
    rig.player->invulnerable = true;
    return rig;
}

Transform* Loop(const char* name, float radius, float height, int points) {
    GameObject* parent = GameObject::Create(name);
    for (int i = 0; i < points; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(points);
        GameObject::Create("WP", &parent->transform())
            ->transform()
            .SetPosition({std::cos(a) * radius, height, std::sin(a) * radius});
    }
    return &parent->transform();
}

void BM_HelicopterAndVehicleFrame(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Random::InitState(5);
    Engine engine;
    BuildField(engine);
    HelicopterDef heli;
    heli.sounds = false;  // no audio system mixes (and drains) them here
    heli.fireDelay = 0.5f;
    heli.wayPoints = Loop("HeliRound", 60, 35, 4);
    Instantiate(HelicopterTemplate(heli), {0, 35, 80}, math::kIdentity);
    VehicleDef car;
    car.sounds = false;
    car.wayPoints = Loop("Road", 25, 0, 6);
    Instantiate(VehicleTemplate(car), {25, 0, 0}, math::kIdentity);
    for (int i = 0; i < 240; ++i) engine.Frame(1 / 60.f);
    int bulletsSeen = 0;
    for (auto _ : state) {
        engine.Frame(1 / 60.f);
        bulletsSeen += static_cast<int>(GameObject::FindObjectsOfType<BulletEffect>().size());
    }
    state.counters["bullets_in_flight"] =
        benchmark::Counter(static_cast<double>(bulletsSeen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HelicopterAndVehicleFrame)->Unit(benchmark::kMicrosecond);

void BM_HelicopterDeathStep(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Engine engine;
    BuildField(engine);
    HelicopterDef def;
    def.sounds = false;
    const Template heli = HelicopterTemplate(def);
    for (auto _ : state) {
        state.PauseTiming();
        auto* flight =
            Instantiate(heli, {0, 35, 80}, math::kIdentity)->GetComponent<EnemyHeliMovementController>();
        state.ResumeTiming();
        flight->ApplyDamage(1000);
        engine.Frame(1 / 60.f);  // the helicopter goes; the wreck's first step
        state.PauseTiming();
        for (int i = 0; i < 330; ++i) engine.Frame(1 / 60.f);  // the wreck goes
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HelicopterDeathStep)->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace
