// Engine core benchmarks: the cost of a frame per behaviour, of resuming
// waiting sequences, and of making and destroying objects.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// A behaviour with an Update that does nothing: the engine's own cost per behaviour.
class Idle : public Behaviour {
  public:
    // The compiler barrier keeps the empty body from being optimised away while adding no real
    // work.
    void Update() override { benchmark::ClobberMemory(); }
};

// A behaviour with no per-frame hook at all.
class Passive : public Behaviour {};

class Waiter : public Behaviour {
  public:
    Sequence Loop() {
        // Never finishes, so each started sequence costs one resume in each frame.
        for (;;) co_await NextFrame();
    }
};

template <typename T>
void FrameWith(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("b")->AddComponent<T>();
    // One frame before timing keeps first-frame work out of the figures.
    engine.Frame(1 / 60.f);
    for (auto _ : state) engine.Frame(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * n);
    // The inverted rate is elapsed time divided by iterations times n: a 200 µs frame over 10000
    // behaviours reads as 20 ns.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineFrame(benchmark::State& state) {
    FrameWith<Idle>(state);
}
void BM_EngineFramePassive(benchmark::State& state) {
    FrameWith<Passive>(state);
}

void BM_SequenceResume(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // All n sequences wait on one behaviour, so the cost that grows with n is the resuming, not
    // the behaviours.
    for (int i = 0; i < n; ++i) w->StartSequence(w->Loop());
    engine.Frame(1 / 60.f);
    for (auto _ : state) engine.Frame(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_InstantiateDestroy(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            GameObject* g = GameObject::Create("bullet");
            g->AddComponent<Passive>();
            Destroy(g);
        }
        // Inside the timed loop, so whatever Destroy leaves for the frame to finish is counted
        // too.
        engine.Frame(1 / 60.f);
    }
    // Items are objects, 100 per iteration, while the reported time is for the whole batch.
    state.SetItemsProcessed(state.iterations() * 100);
}

}  // namespace

// The argument is the n read through state.range(0). The shared name prefix lets one filter run
// this and the passive case side by side.
BENCHMARK(BM_EngineFrame)->Name("BM_EngineFrame/behaviours")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFramePassive)->Name("BM_EngineFrame/passive")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequenceResume)->Name("BM_SequenceResume")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateDestroy)->Unit(benchmark::kMicrosecond);
