// What the doors, the lamps' curves and the rotors cost a level frame: the
// outpost level ("GamePlay", level 1) with 40 doorways hung (the map's own
// and more in the fields before the player, all opening and closing over and
// over) and 40 lamps following their curves, against the same level with all
// of those switched off. Both are measured in one run, in alternating blocks
// of frames, so that the machine's other load falls on both alike.
//
//   props_frame [--driver=xvfb|offscreen] [benchmark flags]
//
// BM_PropsHeadless steps the engine without a window (wall clock per frame);
// BM_PropsWindow draws and presents each frame in a 1280 × 720 window (Xvfb
// started when there is no DISPLAY, or SDL's offscreen driver).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/quiet_run.h"
#include "bench/window_bench.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/desktop/desktop_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/services/services.h"
#include "fps/fps_player.h"
#include "fps/hooks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/enemies/enemy_hooks.h"
#include "game/props/door.h"
#include "game/props/door_animation.h"
#include "game/props/light_behavior_auto.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "scenes/level_maps.h"
#include "scenes/level_props.h"
#include "scenes/scene_lists.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::Vector3;

std::string gDriver = "xvfb";
constexpr int kDoorways = 40;
constexpr int kAnimatedLights = 40;
constexpr int kBlockFrames = 150;
constexpr int kBlocks = 8;  // of each kind, alternating

// What is switched on and off between the two kinds of block.
struct Props {
    std::vector<GameObject*> roots;         // the doors, the extra lamps
    std::vector<engine::Behaviour*> parts;  // the map's lamps: their lights and curves
    std::vector<Door*> doors;
    void Set(bool on) {
        for (GameObject* g : roots) g->SetActive(on);
        for (engine::Behaviour* b : parts) b->SetEnabled(on);
    }
    // Keeps every door busy: a shut one opens again at once.
    void Knock() {
        for (Door* d : doors)
            if (d->isActiveAndEnabled() && !d->open && d->anim && !d->anim->playing) d->OpenDoor();
    }
};

// The level with its doors and lamps made up to 40 each, in front of the player's start.
Props MakeUpTo40(bool doorsToo, bool lightsToo) {
    Props p;
    int doorways = 0;
    if (GameObject* doors = GameObject::Find("Doors")) {
        p.roots.push_back(doors);
        doorways = static_cast<int>(doors->transform().childCount());
    }
    GameObject* more = GameObject::Create("MoreDoors");
    GameObject* moreSensors = scenes::MakeDoorSensorRoot("MoreDoorSensors");
    for (int i = doorways; i < kDoorways; ++i) {
        scenes::Doorway d;
        d.building = "Bench";
        d.centre = {-60.0f + 3.0f * static_cast<float>(i % 8), 0, -86.0f + 2.5f * static_cast<float>(i / 8)};
        d.along = {1, 0, 0};
        d.outward = {0, 0, -1};
        d.width = 1.8f;
        d.height = 2.3f;
        d.concrete = i % 2 == 0;
        scenes::HangDoor("BenchDoor" + std::to_string(i), d, d.concrete, &more->transform(),
                         &moreSensors->transform());
    }
    p.roots.push_back(more);
    p.roots.push_back(moreSensors);
    if (GameObject* sensors = GameObject::Find("DoorSensors")) p.roots.push_back(sensors);
    for (Door* d : GameObject::FindObjectsOfType<Door>()) p.doors.push_back(d);
    if (!doorsToo) {  // the doors stay out of both kinds of block
        for (GameObject* g : p.roots) g->SetActive(false);
        p.roots.clear();
        p.doors.clear();
    }

    int lamps = 0;
    for (LightBehaviorAuto* l : GameObject::FindObjectsOfType<LightBehaviorAuto>()) {
        p.parts.push_back(l);
        if (auto* light = l->GetComponent<engine::Light>()) p.parts.push_back(light);
        ++lamps;
    }
    GameObject* moreLamps = GameObject::Create("MoreLamps");
    for (int i = lamps; i < kAnimatedLights; ++i) {
        GameObject* g = GameObject::Create("BenchLamp" + std::to_string(i), &moreLamps->transform());
        g->transform().SetPosition(
            {-62.0f + 1.5f * static_cast<float>(i % 16), 2.6f, -84.0f + 3.0f * static_cast<float>(i / 16)});
        auto* light = g->AddComponent<engine::Light>();
        light->type = engine::LightType::Point;
        light->color = {1, 0.8f, 0.55f, 1};
        light->range = 8;
        scenes::AnimateLamp(*g, i % 3 == 0 ? scenes::LampKind::Warning : scenes::LampKind::Flicker, 1.2f);
    }
    p.roots.push_back(moreLamps);
    if (!lightsToo) {
        moreLamps->SetActive(false);
        p.roots.pop_back();
        for (engine::Behaviour* b : p.parts) b->SetEnabled(false);
        p.parts.clear();
    }
    return p;
}

bool LoadLevel(engine::Engine& engine, benchmark::State& state) {
    _Constants::ModeSelected = 0;
    _Constants::level = 1;
    if (!engine.LoadSceneNow("GamePlay")) {
        state.SkipWithError("GamePlay did not load");
        return false;
    }
    engine.Frame(1.0f / 60.0f);
    _EventManager::OK.Invoke();  // past the objective dialog
    engine::Time::timeScale = 1;
    if (GameObject* body = GameObject::FindWithTag("Player"))
        if (auto* player = body->GetComponent<fps::FPSPlayer>())
            player->hitPoints = player->maximumHitPoints = 1e9f;
    return true;
}

// Alternating blocks; `frame` runs one frame and returns its seconds.
template <typename FrameFn>
void Alternate(benchmark::State& state, Props& props, FrameFn frame, double& withoutMean, double& withMean) {
    double sum[2] = {0, 0};
    long count[2] = {0, 0};
    for (auto _ : state) {
        for (int block = 0; block < 2 * kBlocks; ++block) {
            const int on = block % 2;
            props.Set(on != 0);
            for (int i = 0; i < 10; ++i) frame();  // settle after the switch
            for (int i = 0; i < kBlockFrames; ++i) {
                if (on) props.Knock();
                sum[on] += frame();
                ++count[on];
            }
        }
    }
    withoutMean = sum[0] / static_cast<double>(std::max(1L, count[0]));
    withMean = sum[1] / static_cast<double>(std::max(1L, count[1]));
}

void BM_PropsHeadless(benchmark::State& state) {
    bench::QuietRun run("GamePlay");
    ads::FakeAdNetworks fakes;
    engine::Engine engine;
    if (!LoadLevel(engine, state)) return;
    Props props = MakeUpTo40(state.range(0) != 2, state.range(0) != 1);
    // The main thread's own processor time: on a loaded machine it is less
    // disturbed by the other programs than the wall clock (both are reported).
    auto threadSeconds = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    };
    double cpu[2] = {0, 0};
    long cpuFrames[2] = {0, 0};
    bool on = false;
    auto frame = [&] {
        const Clock::time_point t0 = Clock::now();
        const double c0 = threadSeconds();
        engine.Frame(1.0f / 60.0f);
        on = !props.roots.empty() && props.roots.front()->activeSelf();
        cpu[on] += threadSeconds() - c0;
        ++cpuFrames[on];
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    double without = 0, with = 0;
    Alternate(state, props, frame, without, with);
    state.counters["doors"] = static_cast<double>(props.doors.size());
    state.counters["without_us"] = without * 1e6;
    state.counters["with_us"] = with * 1e6;
    state.counters["added_us"] = (with - without) * 1e6;
    const double cpuWithout = cpu[0] / static_cast<double>(std::max(1L, cpuFrames[0]));
    const double cpuWith = cpu[1] / static_cast<double>(std::max(1L, cpuFrames[1]));
    state.counters["added_cpu_us"] = (cpuWith - cpuWithout) * 1e6;
}
// props: 0 the doors and the lamps, 1 the doors alone, 2 the lamps alone.
BENCHMARK(BM_PropsHeadless)->ArgName("props")->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PropsWindow(benchmark::State& state) {
    bench::QuietRun run("GamePlay");
    ads::FakeAdNetworks fakes;
    engine::DesktopPlatform platform;
    engine::DesktopOptions o = bench::WindowBench::WindowOptions(gDriver);
    o.fullscreen = false;
    std::string error;
    if (!platform.Open(o, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        engine::Engine engine;
        platform.AddSystems(engine);
        if (!LoadLevel(engine, state)) return;
        Props props = MakeUpTo40(true, true);
        auto frame = [&] {
            const Clock::time_point t0 = Clock::now();
            platform.PumpEvents();
            engine.Frame(1.0f / 60.0f);
            platform.Present();
            return std::chrono::duration<double>(Clock::now() - t0).count();
        };
        for (int i = 0; i < 30; ++i) frame();  // uploads and shader compiles
        double without = 0, with = 0;
        Alternate(state, props, frame, without, with);
        state.counters["fps_without"] = without > 0 ? 1.0 / without : 0;
        state.counters["fps_with"] = with > 0 ? 1.0 / with : 0;
        state.counters["fps_ratio"] = with > 0 ? without / with : 0;
        state.SetLabel(platform.videoDriver());
    }
}
BENCHMARK(BM_PropsWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--driver=", 9) == 0)
            gDriver = argv[i] + 9;
        else
            rest.push_back(argv[i]);
    }
    engine::Log::SetLevel(engine::LogLevel::Warning);
    bench::WindowBench::SelectDriver(gDriver);
    return bench::WindowBench::RunBenchmarks(gDriver, "props_frame", rest);
}
