// The second front end's mission scene: one headless frame of each of the 25
// missions with everything of the mission in (all its soldiers, its vehicle
// and helicopter, the player unkillable), and the asynchronous load of a
// mission as the game loads it: the worst main-thread frame from the start of
// the load through the first second of play (the soldiers come in over the
// first frames), and the time until the mission is ready.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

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
#include "game/enemies/enemy_hooks.h"
#include "game/state/event_manager.h"
#include "scenes/level_world.h"
#include "scenes/scene_lists.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLoadList = "mission-bench";

struct QuietMissionRun {
    QuietMissionRun() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        engine::Services::UseHeadless(true);
        engine::Random::InitState(5);
        _EventManager::ClearAll();
        fps::Hooks::Reset();
        EnemyHooks::Reset();
        scenes::RegisterGameScenes();
        engine::SceneRegistry::SetActiveList(scenes::kSecondFrontEnd);
    }
    ~QuietMissionRun() {
        engine::SceneRegistry::RemoveList(kLoadList);
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        fps::Hooks::Reset();
        EnemyHooks::Reset();
        engine::Log::SetStderr(true);
    }
};

void BM_MissionFrame(benchmark::State& state) {
    QuietMissionRun run;
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    engine::Prefs::SetInt("Selected_Level", static_cast<int>(state.range(0)));
    engine::Prefs::SetString("Mode", state.range(1) ? "Snow" : "Level");
    state.SetLabel(state.range(1) ? "snow" : "battle");
    if (!engine.LoadSceneNow("GamePlay")) {
        state.SkipWithError("GamePlay did not load");
        return;
    }
    engine.RunFrames(60, kFrame);  // the objective dialog is up; the soldiers come in meanwhile
    if (engine::GameObject* body = engine::GameObject::FindWithTag("Player"))
        if (auto* player = body->GetComponent<fps::FPSPlayer>())
            player->hitPoints = player->maximumHitPoints = 1e9f;
    state.counters["enemies"] =
        static_cast<double>(engine::GameObject::FindGameObjectsWithTag("Enemy").size());
    for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_MissionFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 25, 1), {0}})
    ->Args({25, 1})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// A mission loaded in the background from a small scene, with a frame every 16 ms as the
// game runs them, then the first second of play.
double LoadMission(engine::Engine& engine, double& worstFrame) {
    engine.LoadSceneNow("Start");
    engine.Frame(kFrame);
    const Clock::time_point start = Clock::now();
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync("GamePlay");
    auto timedFrame = [&] {
        const Clock::time_point before = Clock::now();
        engine.Frame(kFrame);
        worstFrame =
            std::max(worstFrame, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        return before;
    };
    while (!op->isDone() && !op->failed()) {
        const Clock::time_point before = timedFrame();
        if (!op->isDone()) std::this_thread::sleep_until(before + std::chrono::milliseconds(16));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    for (int i = 0; i < 60; ++i) timedFrame();
    return ms;
}

void BM_MissionLoad(benchmark::State& state) {
    QuietMissionRun run;
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    scenes::ForgetKeptWorldShape();  // the first load bakes, as the game's first mission does
    engine::SceneRegistry::Register(kLoadList, "GamePlay",
                                    *engine::SceneRegistry::Find(scenes::kSecondFrontEnd, "GamePlay"));
    engine::SceneRegistry::Register(kLoadList, "Start", {nullptr, [](const std::shared_ptr<void>&) {}});
    engine::SceneRegistry::SetActiveList(kLoadList);
    engine::Prefs::SetInt("Selected_Level", static_cast<int>(state.range(0)));
    engine::Prefs::SetString("Mode", state.range(1) ? "Snow" : "Level");
    state.SetLabel(state.range(1) ? "snow" : "battle");
    double firstMs = 0, worstFrame = 0, worstFirstFrame = 0, worstMs = 0;
    bool first = true;
    for (auto _ : state) {
        double frame = 0;
        const double ms = LoadMission(engine, frame);
        if (first) {
            firstMs = ms;
            worstFirstFrame = frame;
        } else {
            worstFrame = std::max(worstFrame, frame);
            worstMs = std::max(worstMs, ms);
        }
        state.SetIterationTime(ms / 1000.0);
        first = false;
    }
    state.counters["first_load_ms"] = firstMs;
    state.counters["worst_frame_ms_first"] = worstFirstFrame;
    state.counters["worst_frame_ms_after_first"] = worstFrame;
    state.counters["worst_load_ms_after_first"] = worstMs;
}
BENCHMARK(BM_MissionLoad)
    ->Args({1, 0})
    ->Args({25, 0})
    ->Args({25, 1})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
