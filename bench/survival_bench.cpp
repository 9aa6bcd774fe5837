// The survival scene's speed: one headless frame of the busiest wave (wave 21,
// every soldier and dog of it alive and hunting), the frame cost of soldiers
// and of dogs chasing the player by their number (steering should grow with
// the crowd, not faster), and the background load of "SurvivalMode": how long
// until it is ready and the main thread's worst frame meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "bench/quiet_run.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/services/services.h"
#include "fps/fps_player.h"
#include "fps/hooks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/enemies/enemy_dog_ai.h"
#include "game/enemies/enemy_hooks.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/survival/survival_mode_controller.h"
#include "scenes/level_world.h"
#include "scenes/scene_lists.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLobby = "SurvivalBenchLobby";  // an empty scene of the second list to load from

// The lobby the benchmarks load the survival scene from, in the second list.
void RegisterLobby() {
    engine::SceneRegistry::Register(scenes::kSecondFrontEnd, kLobby,
                                    {nullptr, [](const std::shared_ptr<void>&) {}});
}

// The scene with the cut scene skipped and a player who does not die of what follows.
SurvivalModeController* StartWaves(engine::Engine& engine, int wave) {
    if (!engine.LoadSceneNow("SurvivalMode")) return nullptr;
    engine.Frame(kFrame);
    SurvivalModeController* waves = SurvivalModeController::instance.get();
    if (!waves) return nullptr;
    waves->waveNo = wave;
    waves->SkipCutScene();
    if (engine::GameObject* body = engine::GameObject::FindWithTag("Player"))
        if (auto* player = body->GetComponent<fps::FPSPlayer>())
            player->hitPoints = player->maximumHitPoints = 1e9f;
    return waves;
}

int Alive() {
    int n = 0;
    for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        if (const auto* dog = e->GetComponent<EnemyDogAI>())
            n += dog->isDead ? 0 : 1;
        else
            ++n;
    }
    return n;
}

void BM_SurvivalBusiestWaveFrame(benchmark::State& state) {
    bench::QuietRun run("SurvivalMode", RegisterLobby);
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    if (!StartWaves(engine, SurvivalModeController::kWaves - 1)) {
        state.SkipWithError("SurvivalMode did not start its waves");
        return;
    }
    engine.RunFrames(static_cast<int>(SurvivalModeController::kCountdownSeconds / kFrame) + 30, kFrame);
    state.counters["enemies"] = Alive();
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["alive_after"] = Alive();
}
BENCHMARK(BM_SurvivalBusiestWaveFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// `count` soldiers (range 1: 0) or dogs (1) of the scene's own templates at the spawn
// points, hunting the player at the arena's middle.
void BM_SurvivalCrowdFrame(benchmark::State& state) {
    bench::QuietRun run("SurvivalMode", RegisterLobby);
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    SurvivalModeController* waves = StartWaves(engine, 0);
    if (!waves) {
        state.SkipWithError("SurvivalMode did not start its waves");
        return;
    }
    waves->StopAllSequences();  // the wave's own spawn stays out of it
    const bool dogs = state.range(1) == 1;
    engine::Transform* points = waves->EnemySpawnPoints.get();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform* p = points->GetChild(i % points->childCount());
        engine::Instantiate(dogs ? waves->DogEnemyAI : waves->NPC_Enemy, p->position(), p->rotation());
    }
    engine.RunFrames(60, kFrame);
    state.SetLabel(dogs ? "dogs" : "soldiers");
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["per_enemy_us"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SurvivalCrowdFrame)
    ->ArgsProduct({{4, 8, 16, 32}, {0, 1}})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The load from the second front end's menus, as the game does it: in the background,
// a frame every 16 ms. The first iteration bakes the arena's walking area; later ones
// (a restart) find the kept shape.
void BM_SurvivalLoad(benchmark::State& state) {
    bench::QuietRun run("SurvivalMode", RegisterLobby);
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    scenes::ForgetKeptWorldShape();
    double firstMs = 0, firstWorst = 0, worstFrame = 0, worstMs = 0;
    bool first = true;
    for (auto _ : state) {
        engine.LoadSceneNow(kLobby);
        engine.Frame(kFrame);
        double frameWorst = 0;
        const Clock::time_point start = Clock::now();
        std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync("SurvivalMode");
        while (!op->isDone() && !op->failed()) {
            const Clock::time_point before = Clock::now();
            engine.Frame(kFrame);
            frameWorst = std::max(frameWorst,
                                  std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            if (!op->isDone()) std::this_thread::sleep_until(before + std::chrono::milliseconds(16));
        }
        // The frame in which the scene's objects wake counts too.
        const Clock::time_point before = Clock::now();
        engine.Frame(kFrame);
        frameWorst =
            std::max(frameWorst, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (first) {
            firstMs = ms;
            firstWorst = frameWorst;
        } else {
            worstFrame = std::max(worstFrame, frameWorst);
        }
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
        first = false;
    }
    state.counters["first_load_ms"] = firstMs;
    state.counters["first_worst_frame_ms"] = firstWorst;
    state.counters["worst_frame_ms_after_first"] = worstFrame;
    state.counters["worst_load_ms"] = worstMs;
}
BENCHMARK(BM_SurvivalLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
