// The level scenes' speed: one headless frame of each level of "GamePlay" with
// everything of that level active (all its soldiers out at once, the vehicle
// on its loop where the level has one, the helicopter already overhead in the
// levels that call it), and the asynchronous load of each level scene from
// level selection: how long the main thread stalls in its worst frame, and how
// long until the level is ready.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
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
#include "game/enemies/enemy_hooks.h"
#include "game/enemies/enemy_spawning.h"
#include "game/level/game_controller.h"
#include "game/level/heli_way_points_receiver.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "scenes/level_animals.h"
#include "scenes/level_maps.h"
#include "scenes/scene_lists.h"

namespace {

using Clock = std::chrono::steady_clock;

// Everything of the level out at once, with a player who does not die of it.
void Populate(engine::Engine& engine) {
    _EventManager::OK.Invoke();
    if (engine::GameObject* warning = engine::GameObject::Find("GunWarningPanel")) warning->SetActive(false);
    engine::Time::timeScale = 1;
    if (engine::GameObject* body = engine::GameObject::FindWithTag("Player"))
        if (auto* player = body->GetComponent<fps::FPSPlayer>())
            player->hitPoints = player->maximumHitPoints = 1e9f;
    for (EnemySpawning* spawner : engine::GameObject::FindObjectsOfType<EnemySpawning>())
        while (spawner->counter < _Constants::totalEnemies) spawner->SpawnEnemy();
    GameController* setup = GameController::instance.get();
    const int level = _Constants::level;
    if (setup && level >= 7)  // the levels that call the helicopter in
        if (engine::GameObject* heli = engine::Instantiate(setup->HeliCopter))
            if (auto* flight = heli->GetComponentInChildren<HeliWayPointsReceiver>(true))
                flight->SetWayPoints(setup->HeliWP.get());
    engine.RunFrames(5);
}

void BM_LevelFrame(benchmark::State& state) {
    bench::QuietRun run("GamePlay");
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    _Constants::ModeSelected = 1;
    _Constants::level = static_cast<int>(state.range(0));
    if (!engine.LoadSceneNow("GamePlay")) {
        state.SkipWithError("GamePlay did not load");
        return;
    }
    engine.Frame(1.0f / 60.0f);
    Populate(engine);
    state.counters["enemies"] =
        static_cast<double>(engine::GameObject::FindGameObjectsWithTag("Enemy").size());
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 10)->Iterations(600)->Unit(benchmark::kMicrosecond);

// What wild animals add to a headless frame of level 4 with everything out: none,
// or `count` more (deer, wolves and boar in turn) in a ring 8 to 40 m round the
// player, so that the wolves and boar chase and bite and the deer run off and
// turn at the compound's walls while the frames are timed.
void BM_LevelAnimals(benchmark::State& state) {
    bench::QuietRun run("GamePlay");
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    _Constants::ModeSelected = 0;
    _Constants::level = 4;
    if (!engine.LoadSceneNow("GamePlay")) {
        state.SkipWithError("GamePlay did not load");
        return;
    }
    engine.Frame(1.0f / 60.0f);
    Populate(engine);
    const int count = static_cast<int>(state.range(0));
    engine::GameObject* body = engine::GameObject::FindWithTag("Player");
    const engine::Vector3 at = body ? body->transform().position() : engine::Vector3{0, 0, 0};
    std::vector<scenes::AnimalSpot> spots;
    const AnimalDef kinds[] = {scenes::AnimalKinds::Deer(), scenes::AnimalKinds::Wolf(),
                               scenes::AnimalKinds::Boar(), scenes::AnimalKinds::Jackal()};
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * 2.4f;  // a spiral, so no two stand together
        const float radius = 8 + 32 * static_cast<float>(i) / std::max(count, 1);
        AnimalDef def = kinds[i % std::size(kinds)];
        def.life = 1e9f;  // nobody dies while the frames are timed
        spots.push_back({def, at.x + radius * std::sin(angle), at.z + radius * std::cos(angle),
                         static_cast<float>(i * 47 % 360)});
    }
    scenes::PlaceAnimals(scenes::RidgeOutpostMap(), spots, nullptr);
    engine.RunFrames(60);  // they notice the player and start moving
    state.counters["animals"] = static_cast<double>(count);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_LevelAnimals)->Arg(0)->Arg(30)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// Every scene of the first list, loaded as the game loads it: the menus at once
// (the frame that switches is timed), the levels in the background from level
// selection with a frame every 16 ms as the game would run them (each frame on
// the main thread is timed, and the time until the level is ready). Pictures
// painted by a first load stay in the picture store, as in a run of the game.
struct SceneLoadCase {
    const char* scene;
    bool background;
    int mode;  // the mode a level is played in
};
constexpr SceneLoadCase kSceneLoads[] = {
    {"MainMenu", false, 0},       {"GunSelection", false, 0}, {"ModeSelection", false, 0},
    {"LevelSelection", false, 0}, {"GamePlay", true, 1},      {"GamePlayMars", true, 2},
};

double LoadInTheBackground(engine::Engine& engine, const char* scene, double& worstFrame) {
    engine.LoadSceneNow("LevelSelection");
    engine.Frame(1.0f / 60.0f);
    const Clock::time_point start = Clock::now();
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(scene);
    while (!op->isDone() && !op->failed()) {
        const Clock::time_point before = Clock::now();
        engine.Frame(1.0f / 60.0f);
        worstFrame =
            std::max(worstFrame, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        if (!op->isDone()) std::this_thread::sleep_until(before + std::chrono::milliseconds(16));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double LoadAtOnce(engine::Engine& engine, const char* scene) {
    // From another menu, as the player comes to it.
    engine.LoadSceneNow(std::string_view(scene) == "ModeSelection" ? "LevelSelection" : "ModeSelection");
    const Clock::time_point start = Clock::now();
    engine.LoadSceneNow(scene);
    engine.Frame(1.0f / 60.0f);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_SceneLoad(benchmark::State& state) {
    bench::QuietRun run("GamePlay");
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    const SceneLoadCase& c = kSceneLoads[state.range(0)];
    state.SetLabel(c.scene);
    _Constants::ModeSelected = c.mode;
    _Constants::level = 5;
    // The first load of a run also makes the physics and navigation worlds and paints the
    // pictures; later loads reuse them.
    double firstMs = 0, worstFrame = 0, worstMs = 0;
    bool first = true;
    for (auto _ : state) {
        double frame = 0;
        const double ms =
            c.background ? LoadInTheBackground(engine, c.scene, frame) : LoadAtOnce(engine, c.scene);
        if (!c.background) frame = ms;
        if (first) firstMs = ms;
        if (!first) worstFrame = std::max(worstFrame, frame);
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
        first = false;
    }
    state.counters["first_load_ms"] = firstMs;
    state.counters["worst_frame_ms_after_first"] = worstFrame;
    state.counters["worst_load_ms"] = worstMs;
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, 5)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The second front end's menu scene "Main_Menu", start to interactive: from the
// load to the end of its first frame, after which every tap is taken. From the
// loading scene (range 0), or from a mission as its next button comes back
// (range 1: the switching frame then also unloads the mission). The first load
// of the run is the cold one (meshes made, pictures handed to the painters).
void BM_ClassicMenuStart(benchmark::State& state) {
    bench::QuietRun run("GamePlay");
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    engine::SceneRegistry::SetActiveList(scenes::kSecondFrontEnd);
    const char* from = state.range(0) == 0 ? "LoadScreen" : "GamePlay";
    state.SetLabel(std::string("from ") + from);
    double firstMs = 0, worstAfterFirst = 0;
    bool first = true;
    for (auto _ : state) {
        if (!engine.LoadSceneNow(from)) {
            state.SkipWithError("the scene to come from did not load");
            return;
        }
        engine.Frame(1.0f / 60.0f);
        const Clock::time_point start = Clock::now();
        engine.LoadSceneNow("Main_Menu");
        engine.Frame(1.0f / 60.0f);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (first) firstMs = ms;
        if (!first) worstAfterFirst = std::max(worstAfterFirst, ms);
        first = false;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["first_ms"] = firstMs;
    state.counters["worst_ms_after_first"] = worstAfterFirst;
}
BENCHMARK(BM_ClassicMenuStart)
    ->DenseRange(0, 1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
