// The tracked-place markers, headless: a frame of the marker system (the rebuild
// check, every on-screen and off-screen marker's refresh and placement, the
// minimap's icons) with 50 to 400 places, half of them in view, the camera
// swaying a little so that every marker moves and its distance line changes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/markers/location_manager.h"
#include "game/markers/marker_steps.h"

using namespace engine;

namespace {

// Half the places ahead within the view, half behind the camera.
void TrackedPlaces(int count, const markers::PlaceLook& look) {
    Random::InitState(11);
    for (int i = 0; i < count; ++i) {
        const float z = i % 2 == 0 ? Random::Range(20.0f, 60.0f) : -Random::Range(20.0f, 60.0f);
        const float x = Random::Range(-0.4f, 0.4f) * std::fabs(z);
        markers::MarkerSteps::AddPlace("Place", nullptr, {x, Random::Range(-2.0f, 2.0f), z}, look);
    }
}

void BM_MarkersFrame(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine;
    GameObject* eye = GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<Camera>();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    GameObject* hud = GameObject::CreateWith<RectTransform>("HUD", &canvas->transform());
    static_cast<RectTransform*>(&hud->transform())->Stretch();

    markers::PlaceLook look;
    look.text1 = look.text2 = "ENEMY";
    look.fade = true;
    look.maxFadeDistance = 100;
    look.fadeKeys = {{0, 1}, {0.5f, 0.6f}};
    TrackedPlaces(static_cast<int>(state.range(0)), look);
    markers::MarkersStepSheet sheet;
    sheet.hudLayer = static_cast<RectTransform*>(&hud->transform());
    sheet.camera = camera;
    markers::LevelMarkers made = markers::MarkerSteps::AddMarkers(sheet);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);  // the first build and the minimap's icons

    int frame = 0;
    for (auto _ : state) {
        eye->transform().SetPosition({std::sin(static_cast<float>(frame++) * 0.05f) * 0.6f, 0, 0});
        engine.Frame(1.0f / 60.0f);
    }
    state.counters["places"] = static_cast<double>(state.range(0));
    state.counters["ns_per_place"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["rebuilds"] = made.manager->rebuildCount();
    Log::SetStderr(true);
}
BENCHMARK(BM_MarkersFrame)
    ->ArgName("places")
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
