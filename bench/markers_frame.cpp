// The tracked-place markers in a window (Mesa llvmpipe): what 50 to 400 places,
// half of them in view, cost to draw in a presented frame, with their icons,
// distance lines, edge arrows and minimap, all in the HUD's widget pass. The
// frames go in rounds of four: the HUD canvas drawn, then three frames without
// it (the markers update in all four); `draw_ms` is the median over the rounds
// of the first two frames' time less the last two's. On a shared machine the
// load drifts far more over a run than within a round, and the driver may
// finish a frame's drawing while the next one is made. `draws` is the interface's draw calls:
// the batch keeps it flat however many markers there are.
//
//   markers_frame [--driver=xvfb|offscreen] [--screenshot=FILE] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/window_bench.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/desktop/desktop_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/image_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/markers/marker_steps.h"

using namespace engine;

namespace {

std::string gDriver = "xvfb";
std::string gScreenshot;

markers::PlaceLook BenchLook() {
    markers::PlaceLook look;
    const TextureHandle icon = ImageStore::Solid("bench/marker-icon", 32, 32, Color::White());
    look.icon = look.minimapIcon = look.arrow = ImageStore::WholeSprite(icon);
    look.colour = {0.84f, 0.37f, 0, 1};
    look.text1 = look.text2 = "ENEMY";
    return look;
}

Canvas* BuildScene(int places) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->farClipPlane = 400;
    GameObject* c = GameObject::CreateWith<RectTransform>("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    GameObject* hud = GameObject::CreateWith<RectTransform>("HUD", &c->transform());
    static_cast<RectTransform*>(&hud->transform())->Stretch();

    const markers::PlaceLook look = BenchLook();
    Random::InitState(11);
    for (int i = 0; i < places; ++i) {
        const float z = i % 2 == 0 ? Random::Range(20.0f, 60.0f) : -Random::Range(20.0f, 60.0f);
        const float x = Random::Range(-0.4f, 0.4f) * std::fabs(z);
        markers::MarkerSteps::AddPlace("Place", nullptr, {x, Random::Range(-2.0f, 2.0f), z}, look);
    }
    markers::MarkersStepSheet sheet;
    sheet.hudLayer = static_cast<RectTransform*>(&hud->transform());
    sheet.camera = eye->GetComponent<Camera>();
    // The level scenes' sizes (scenes/level_markers.cpp).
    sheet.templates.iconSize = {42, 42};
    sheet.templates.fontSize = 25;
    sheet.templates.arrowSize = {22, 38};
    sheet.templates.arrowOffset = 46;
    sheet.templates.minimapZoom = 1.9f;
    sheet.templates.minimapPosition = {10, 330};
    markers::MarkerSteps::AddMarkers(sheet);
    return c->GetComponent<Canvas>();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_MarkersWindowFrame(benchmark::State& state) {
    DesktopPlatform platform;
    DesktopOptions options = bench::WindowBench::WindowOptions(gDriver);
    options.stats = true;
    std::string error;
    if (!platform.Open(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    platform.AddSystems(engine);
    Canvas* hud = BuildScene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 20; ++i) {  // the first build, uploads and shader compiles
        platform.PumpEvents();
        engine.Frame(1.0f / 60.0f);
        platform.Present();
    }
    if (!gScreenshot.empty()) {
        engine.Frame(1.0f / 60.0f);
        platform.SaveScreenshot(gScreenshot + "-" + std::to_string(state.range(0)) + ".png");
        platform.Present();
    }
    auto timedFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        platform.PumpEvents();
        engine.Frame(1.0f / 60.0f);
        platform.Present();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    // Each round: a drawn frame and the bare one after it (the driver may finish a frame's
    // drawing while the next is made), against two bare frames.
    std::vector<double> drawn, bare, difference;
    double draws = 0;
    for (auto _ : state) {
        hud->SetEnabled(true);
        const double with = timedFrame();
        draws = static_cast<double>(platform.lastFrameCounters().drawCalls);
        hud->SetEnabled(false);
        const double after = timedFrame();
        const double bare1 = timedFrame(), bare2 = timedFrame();
        drawn.push_back(with);
        bare.push_back(bare1);
        difference.push_back(with + after - bare1 - bare2);
    }
    state.counters["frame_ms"] = Median(drawn);
    state.counters["bare_ms"] = Median(bare);
    state.counters["draw_ms"] = Median(difference);
    state.counters["draws"] = draws;
    state.counters["places"] = static_cast<double>(state.range(0));
    state.SetLabel(platform.videoDriver());
}
BENCHMARK(BM_MarkersWindowFrame)
    ->ArgName("places")
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(400);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--driver=", 9) == 0)
            gDriver = argv[i] + 9;
        else if (std::strncmp(argv[i], "--screenshot=", 13) == 0)
            gScreenshot = argv[i] + 13;
        else
            rest.push_back(argv[i]);
    }
    Log::SetLevel(LogLevel::Warning);
    Prefs::SetStore(nullptr);
    bench::WindowBench::SelectDriver(gDriver);
    return bench::WindowBench::RunBenchmarks(gDriver, "markers_frame", rest);
}
