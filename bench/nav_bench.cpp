// Navigation benchmarks on a survival-sized map (200 m × 200 m, 50 crates,
// sheds and buildings): the bake the scene loader runs off the main thread,
// a frame of a pack of agents chasing a moving player, and a route query
// across the whole map.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_system.h"

using namespace engine;

namespace {

// A fixed-seed scatter of obstacles; every fifth one is an 8 m building.
NavMeshSource SurvivalMap() {
    NavMeshSource src;
    src.AddFloor({0, 0, 0}, 200, 200);
    unsigned state = 1234;
    auto range = [&state](float a, float b) {
        state = state * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 50; ++i) {
        const float x = range(-90, 90), z = range(-90, 90);
        const float w = range(1, 12), d = range(1, 12);
        const float h = (i % 5 == 0) ? 8.0f : range(1, 3);
        src.AddBox({x, h / 2, z}, {w, h, d}, math::Euler(0, range(0, 90), 0));
    }
    return src;
}

// Arg: bake threads (0: as many as the bake picks, up to 4; 1: the calling thread only).
void BM_NavBake(benchmark::State& state) {
    const NavMeshSource map = SurvivalMap();
    NavMeshBuildSettings settings;
    settings.threads = static_cast<int>(state.range(0));
    int tiles = 0;
    for (auto _ : state) {
        std::shared_ptr<NavMeshData> data = NavMeshBuilder::Bake(map, settings);
        if (!data)
            state.SkipWithError("bake failed");
        else
            tiles = data->tileCount();
        benchmark::DoNotOptimize(data);
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_NavBake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of `agents` dogs chasing a player who runs circles round the map's
// centre; each dog sets its destination every frame, as the attack dog does.
void BM_CrowdChase(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Engine engine;
    NavSystem& nav = engine.GetOrAddSystem<NavSystem>();
    nav.SetActive(NavMeshBuilder::Bake(SurvivalMap()));
    const int n = static_cast<int>(state.range(0));
    std::vector<NavMeshAgent*> dogs;
    unsigned seed = 99;
    auto range = [&seed](float a, float b) {
        seed = seed * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    while (static_cast<int>(dogs.size()) < n) {
        NavMeshHit hit;
        if (!nav.SamplePosition({range(-60, 60), 0, range(-60, 60)}, 1.0f, &hit)) continue;
        GameObject* g = GameObject::Create("dog");
        g->transform().SetPosition(hit.position);
        dogs.push_back(g->AddComponent<NavMeshAgent>());
        dogs.back()->stoppingDistance = 1.5f;
    }
    float angle = 0;
    auto frame = [&] {
        angle += 3.0f / 20.0f / 60.0f;  // 3 m/s on a 20 m circle
        const Vector3 player{20 * std::cos(angle), 0, 20 * std::sin(angle)};
        for (NavMeshAgent* d : dogs) d->SetDestination(player);
        engine.Frame(1 / 60.f);
    };
    for (int i = 0; i < 120; ++i) frame();  // paths planned, the pack under way
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_agent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // How far the pack trails the player at the end: a pack that got stuck would show here.
    const Vector3 player{20 * std::cos(angle), 0, 20 * std::sin(angle)};
    double gap = 0;
    for (NavMeshAgent* d : dogs) gap += glm::length(d->transform().position() - player);
    state.counters["mean_gap_m"] = gap / n;
    Log::SetLevel(LogLevel::Info);
}
BENCHMARK(BM_CrowdChase)
    ->ArgName("agents")
    ->Arg(16)
    ->Arg(50)
    ->Arg(128)
    ->Arg(512)
    ->Unit(benchmark::kMicrosecond);

// A route from one corner of the map to the other (about 270 m, round the obstacles).
void BM_NavPathQuery(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Engine engine;
    NavSystem& nav = engine.GetOrAddSystem<NavSystem>();
    nav.SetActive(NavMeshBuilder::Bake(SurvivalMap()));
    NavMeshPath path;
    for (auto _ : state) {
        if (!nav.CalculatePath({-95, 0, -95}, {95, 0, 95}, &path)) state.SkipWithError("no path");
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["metres"] = path.Length();
    Log::SetLevel(LogLevel::Info);
}
BENCHMARK(BM_NavPathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
