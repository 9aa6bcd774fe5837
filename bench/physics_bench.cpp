// Physics benchmarks on a level-sized map (a 200 m ground and 50 static boxes):
// a fixed step with 200 moving bodies, ray casts through the level, and the
// character controller's Move.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

using namespace engine;

namespace {

struct Level {
    std::vector<Rigidbody*> bodies;
};

/// The ground, 50 boxes of 1–6 m scattered over it, and `bodies` crates and balls above it.
Level BuildLevel(int bodies) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    Level level;
    GameObject* ground = GameObject::Create("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (int i = 0; i < 50; ++i) {
        GameObject* g = GameObject::Create("building");
        const Vector3 size{1 + 5 * u(rng), 1 + 5 * u(rng), 1 + 5 * u(rng)};
        g->transform().SetPosition({-90 + 180 * u(rng), size.y / 2, -90 + 180 * u(rng)});
        g->transform().SetEulerAngles({0, 360 * u(rng), 0});
        g->AddComponent<BoxCollider>()->SetSize(size);
    }
    for (int i = 0; i < bodies; ++i) {
        GameObject* g = GameObject::Create("crate");
        // Bodies packed in a 40 m square so that they meet each other and the boxes.
        g->transform().SetPosition({-20 + 40 * u(rng), 1 + 6 * u(rng), -20 + 40 * u(rng)});
        if (i % 2)
            g->AddComponent<SphereCollider>()->SetRadius(0.3f + 0.3f * u(rng));
        else
            g->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f + 0.7f * u(rng)));
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetVelocity({-3 + 6 * u(rng), 0, -3 + 6 * u(rng)});
        level.bodies.push_back(rb);
    }
    return level;
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine engine;
    PhysicsSystem& physics = engine.GetOrAddSystem<PhysicsSystem>();
    Level level = BuildLevel(static_cast<int>(state.range(0)));
    const float dt = Time::fixedDeltaTime;
    for (int i = 0; i < 50; ++i) physics.FixedStep(dt);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1);
    size_t next = 0;
    for (auto _ : state) {
        // Kick a tenth of the bodies each step so that none settles and sleeps.
        for (size_t k = 0; k < level.bodies.size() / 10; ++k) {
            Rigidbody* rb = level.bodies[next++ % level.bodies.size()];
            rb->AddForce({3 * u(rng), 2 + u(rng), 3 * u(rng)}, ForceMode::VelocityChange);
        }
        physics.FixedStep(dt);
    }
    int awake = 0;
    for (Rigidbody* rb : level.bodies) awake += rb->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
}

void Rays(benchmark::State& state, bool autoSync) {
    Engine engine;
    PhysicsSystem& physics = engine.GetOrAddSystem<PhysicsSystem>();
    BuildLevel(200);
    for (int i = 0; i < 100; ++i) physics.FixedStep(Time::fixedDeltaTime);
    physics.autoSyncTransforms = autoSync;
    // Shots from head height in every direction, slightly down, up to 100 m.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 1);
    struct Ray {
        Vector3 origin, direction;
    };
    std::vector<Ray> rays(1024);
    for (Ray& r : rays) {
        r.origin = {-80 + 160 * u(rng), 1.7f, -80 + 160 * u(rng)};
        const float a = 6.2831853f * u(rng);
        r.direction = {std::cos(a), -0.05f - 0.1f * u(rng), std::sin(a)};
    }
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 1023];
        hits += physics.Raycast(r.origin, r.direction, hit, 100) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Raycast(benchmark::State& state) {
    Rays(state, true);
}
void BM_RaycastWithoutAutoSync(benchmark::State& state) {
    Rays(state, false);
}

// The first query after code moved something pays for the sync: one moved box per ray.
void BM_RaycastAfterMove(benchmark::State& state) {
    Engine engine;
    PhysicsSystem& physics = engine.GetOrAddSystem<PhysicsSystem>();
    BuildLevel(200);
    for (int i = 0; i < 100; ++i) physics.FixedStep(Time::fixedDeltaTime);
    GameObject* door = GameObject::Create("door");
    door->AddComponent<BoxCollider>()->SetSize({2, 3, 0.2f});
    RaycastHit hit;
    float x = 0;
    for (auto _ : state) {
        x = x > 50 ? 0 : x + 0.01f;
        door->transform().SetPosition({x, 1.5f, 30});
        benchmark::DoNotOptimize(physics.Raycast({x, 1.7f, 0}, {0, 0, 1}, hit, 100));
    }
}

void BM_CharacterMove(benchmark::State& state) {
    Engine engine;
    PhysicsSystem& physics = engine.GetOrAddSystem<PhysicsSystem>();
    BuildLevel(200);
    GameObject* player = GameObject::Create("player");
    player->transform().SetPosition({0, 1.05f, -60});
    auto* cc = player->AddComponent<CharacterController>();
    for (int i = 0; i < 10; ++i) cc->Move({0, -0.1f, 0});
    float angle = 0;
    for (auto _ : state) {
        // Walk in a slow circle at 5 m/s, a 60th of a second a move.
        angle += 0.01f;
        cc->Move({std::cos(angle) * 5 / 60.0f, -0.05f, std::sin(angle) * 5 / 60.0f});
    }
    state.counters["grounded"] = cc->isGrounded() ? 1 : 0;
    (void)physics;
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RaycastWithoutAutoSync)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RaycastAfterMove)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);
