// Render data benchmarks: the per-frame visible-set query over a level's
// props, particle simulation, projecting points for markers, and building
// and merging the procedural meshes a level is made of.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"

using namespace engine;

namespace {

// Props on a square grid 4 m apart around a camera at the centre looking along
// +Z: about a sixth of them fall inside its 60 degree view.
void BM_CollectVisible(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    MeshHandle cube = ShareMesh(MeshBuilder::Box());
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("prop");
        g->transform().SetPosition({(i % side - side / 2) * 4.0f, 0, (i / side - side / 2) * 4.0f});
        g->AddComponent<MeshFilter>()->mesh = cube;
        g->AddComponent<MeshRenderer>();
    }
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->farClipPlane = 5000;
    VisibleSet set;
    for (auto _ : state) {
        RenderWorld::CollectVisible(*cam, set);
        benchmark::DoNotOptimize(set.meshes.data());
    }
    state.counters["visible"] = static_cast<double>(set.size());
    state.counters["ns_per_renderer"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollectVisible)->Arg(1000)->Arg(10000);

void BM_ParticleSimulate(benchmark::State& state) {
    Engine engine;
    auto* ps = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
    const int n = static_cast<int>(state.range(0));
    ps->maxParticles = n;
    ps->startLifetime = {1e6f, 1e6f};
    ps->gravityModifier = 0.2f;
    ps->colorOverLifetime = {{0, Color::White()}, {1, Color::Clear()}};
    ps->Stop(true);
    ps->Emit(n);
    for (auto _ : state) ps->Simulate(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParticleSimulate)->Arg(1000);

void BM_WorldToScreenPoint(benchmark::State& state) {
    Engine engine;
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->transform().SetPosition({3, 2, 1});
    cam->transform().SetRotation(math::Euler(10, 30, 0));
    Vector3 p{5, 1, 20};
    for (auto _ : state) {
        benchmark::DoNotOptimize(cam->WorldToScreenPoint(p));
        p.x += 1e-4f;
    }
}
BENCHMARK(BM_WorldToScreenPoint);

void BM_BuildSphere(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MeshBuilder::Sphere(1, 24, 16).positions.data());
}
BENCHMARK(BM_BuildSphere);

// A level's static blocks (flat-shaded boxes) merged into one mesh.
void BM_MergeLevelBlocks(benchmark::State& state) {
    const Mesh block = MeshBuilder::Flatten(MeshBuilder::Box({4, 3, 4}));
    std::vector<MeshPart> parts;
    for (int i = 0; i < 500; ++i)
        parts.push_back(
            {&block, glm::translate(Matrix4x4(1), Vector3(i % 25 * 5.0f, 0, i / 25 * 5.0f)), std::nullopt});
    for (auto _ : state) benchmark::DoNotOptimize(MeshBuilder::Merge(parts).positions.data());
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_MergeLevelBlocks);

}  // namespace
