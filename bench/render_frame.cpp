// The desktop renderer's speed on a scene like a level: about 2,000 meshes
// and 100,000 triangles covering the whole 1280 × 720 screen, fog, sky and a
// HUD of panels, bars and labels. BM_RenderFrame draws and presents frames;
// BM_ColdStart runs this program again as a fresh process up to its first
// presented frame. Figures come with the core count, the video driver and
// the resident memory of the scene.
//
//   render_frame [--driver=xvfb|offscreen] [--screenshot=PREFIX] [benchmark flags]
//
// With no DISPLAY (or --driver=xvfb) the program starts its own Xvfb;
// --driver=offscreen uses SDL's invisible EGL driver instead.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/window_bench.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/desktop/desktop_platform.h"
#include "engine/desktop/procedural_textures.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/image_store.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Builds one fixed, level-like scene through the engine's object API and times it in two ways.
// main takes out its own flags, then either hands the rest to the benchmark runner or, given
// --first-frame, acts as the child process that BM_ColdStart launches. Both paths open a
// DesktopPlatform, add its systems to an Engine, call BuildLevel, and then pump events, run
// Engine::Frame and Present in that order. The three globals are set in main before either path
// starts, because the benchmark functions receive nothing but their State.
std::string gDriver = "xvfb";
// Used as a prefix: "level" becomes "level-shadows2.png" for mode 2, so the modes do not overwrite
// each other's picture.
std::string gScreenshot;  // --screenshot=FILE: the level as the benchmark draws it
std::string gSelf;

// Totals of what AddMesh placed. A shared mesh counts once per object, so these describe the whole
// scene and not what one frame draws.
struct SceneCounts {
    int meshes = 0;
    long triangles = 0;
};

// Objects share the mesh and material handles passed in and differ in their transforms. The
// returned renderer lets the caller adjust one object, as BuildLevel does to stop the ground
// casting shadows.
MeshRenderer* AddMesh(SceneCounts& counts, const MeshHandle& mesh, const MaterialHandle& material,
                      const Vector3& position, const Vector3& euler = {0, 0, 0},
                      const Vector3& scale = {1, 1, 1}) {
    GameObject* g = GameObject::Create(mesh->name);
    g->transform().SetPosition(position);
    g->transform().SetEulerAngles(euler);
    g->transform().SetLocalScale(scale);
    g->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material);
    ++counts.meshes;
    counts.triangles += static_cast<long>(mesh->triangleCount());
    return r;
}

// Shared vertices, as MeshBuilder makes them: the renderer shades each
// triangle flat by itself, so nothing needs MeshBuilder::Flatten.
MeshHandle Named(Mesh m, const char* name) {
    // Set before the mesh moves into its shared handle; AddMesh later names the object after it.
    m.name = name;
    return ShareMesh(std::move(m));
}

// One value serves as both anchors and the pivot, so the widget keeps its size and is placed by
// its matching corner. Anchor {1, 0} with position {-30, 30} puts the bottom right corner 30 units
// in from the parent's right and bottom edges.
RectTransform* Widget(RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::CreateWith<RectTransform>("Widget", parent);
    // The cast holds because CreateWith gave the object a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(&g->transform());
    rt->SetAnchorsAndPivot(anchor, anchor, anchor);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// A level: a 240 m height-field ground, walls and crates of a compound,
// trees and rocks across the hills, soldiers, a vehicle, a sun with shadows,
// fog and sky, and the player's HUD.
SceneCounts BuildLevel() {
    SceneCounts counts;
    // The same seed gives each shadow mode and each child process the same layout. Adding,
    // removing or reordering a Random::Range call below moves everything placed after it, and
    // figures stop being comparable with earlier ones.
    Random::InitState(7);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.008f;
    RenderSettings::fogColor = {0.70f, 0.76f, 0.82f, 1};
    // Same colour as the fog, so distant meshes fade into the sky without a visible edge.
    RenderSettings::skyHorizonColor = {0.70f, 0.76f, 0.82f, 1};
    RenderSettings::skyTopColor = {0.25f, 0.45f, 0.80f, 1};

    auto textured = [](const char* name, SurfaceTexture t, float tiling) {
        auto m = MakeMaterial(name);
        m->texture = ProceduralTextures::Get(t);
        m->uvTiling = {tiling, tiling};
        return m;
    };
    auto ground = textured("Ground", SurfaceTexture::Ground, 24);
    auto walls = textured("Walls", SurfaceTexture::Walls, 1);
    auto metal = textured("Metal", SurfaceTexture::Metal, 1);
    auto bark = MakeMaterial("Bark", {0.45f, 0.32f, 0.2f, 1});
    auto leaves = MakeMaterial("Leaves", {0.25f, 0.5f, 0.2f, 1});
    auto rock = MakeMaterial("Rock", {0.5f, 0.5f, 0.48f, 1});
    auto uniform = MakeMaterial("Uniform", {0.35f, 0.4f, 0.25f, 1});
    auto crateWood = MakeMaterial("Crate", {0.6f, 0.45f, 0.25f, 1});

    // Shared by the ground mesh and the placement code, so objects follow the hills when the
    // formula changes. At (6, 30), under the vehicle, it gives about 0.27 + 0.12 = 0.39.
    auto height = [](float x, float z) {
        return 2.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.02f * x;
    };
    // Gentle hills cast no shadow worth its cost, as a level designer would set them.
    AddMesh(counts, Named(MeshBuilder::HeightField(height, 240, 240, 100, 100), "Ground"), ground, {0, 0, 0})
        ->castShadows = false;

    // The vertical offsets used below are half of these heights (wall 3 and 1.5, barrel 1.1 and
    // 0.55, soldier 1.8 and 0.9), so a changed size needs a changed offset.
    MeshHandle wall = Named(MeshBuilder::Box({4, 3, 0.4f}), "Wall");
    MeshHandle crate = Named(MeshBuilder::Box({1, 1, 1}), "Crate");
    MeshHandle barrel = Named(MeshBuilder::Cylinder(0.4f, 1.1f, 10), "Barrel");
    MeshHandle trunk = Named(MeshBuilder::Cylinder(0.25f, 2.5f, 6), "Trunk");
    MeshHandle crown = Named(MeshBuilder::Cone(1.6f, 4.0f, 10), "Crown");
    MeshHandle boulder = Named(MeshBuilder::Sphere(1.0f, 8, 6), "Rock");
    MeshHandle body = Named(MeshBuilder::Capsule(0.35f, 1.8f, 10, 3), "Soldier");
    MeshHandle hull = Named(MeshBuilder::Box({2.4f, 1.2f, 5}), "Vehicle");
    MeshHandle wheel = Named(MeshBuilder::Cylinder(0.5f, 0.3f, 14), "Wheel");

    // The compound ahead of the player: 260 wall blocks, 700 crates, 150 barrels.
    for (int i = 0; i < 260; ++i) {
        // Ten rows of 26 blocks, with rows alternating between 90 and 0 degrees. Block 27 is
        // column 1 of row 1: x = 4.2 - 54 = -49.8, z = 27, unrotated.
        float x = static_cast<float>(i % 26) * 4.2f - 54, z = 18 + static_cast<float>(i / 26) * 9.0f;
        AddMesh(counts, wall, walls, {x, height(x, z) + 1.5f, z}, {0, (i / 26) % 2 ? 0.0f : 90.0f, 0});
    }
    for (int i = 0; i < 700; ++i) {
        // Declarators are initialised left to right, so x takes the first random number and z the
        // second, whatever the compiler.
        float x = Random::Range(-60.0f, 60.0f), z = Random::Range(8.0f, 110.0f);
        AddMesh(counts, crate, crateWood, {x, height(x, z) + 0.5f, z}, {0, Random::Range(0.0f, 90.0f), 0});
    }
    for (int i = 0; i < 150; ++i) {
        float x = Random::Range(-50.0f, 50.0f), z = Random::Range(8.0f, 80.0f);
        AddMesh(counts, barrel, metal, {x, height(x, z) + 0.55f, z});
    }
    // Trees and rocks over the hills, around and behind the player too.
    for (int i = 0; i < 300; ++i) {
        float x = Random::Range(-115.0f, 115.0f), z = Random::Range(-115.0f, 115.0f);
        AddMesh(counts, trunk, bark, {x, height(x, z) + 1.25f, z});
        // Trunk and crown are separate objects at one spot, so 300 trees add 600 meshes.
        AddMesh(counts, crown, leaves, {x, height(x, z) + 4.2f, z});
    }
    for (int i = 0; i < 200; ++i) {
        float x = Random::Range(-115.0f, 115.0f), z = Random::Range(-115.0f, 115.0f);
        float s = Random::Range(0.5f, 2.0f);
        // The centre sits at ground level, so the lower half is buried; the 0.7 flattens the
        // sphere into a boulder.
        AddMesh(counts, boulder, rock, {x, height(x, z), z}, {0, Random::Range(0.0f, 360.0f), 0},
                {s, s * 0.7f, s});
    }
    for (int i = 0; i < 60; ++i) {
        float x = Random::Range(-40.0f, 40.0f), z = Random::Range(10.0f, 90.0f);
        AddMesh(counts, body, uniform, {x, height(x, z) + 0.9f, z});
    }
    AddMesh(counts, hull, metal, {6, height(6, 30) + 1.1f, 30});
    // Odd i picks the side at x 7.3, even i 4.7, each 1.3 from the hull's centre; the first two
    // wheels share one axle. All use the ground height under the hull's centre, so they stay level
    // with it on a slope. The 90 degree turn lays the upright cylinder on its side.
    for (int i = 0; i < 4; ++i)
        AddMesh(counts, wheel, rock, {i % 2 ? 7.3f : 4.7f, height(6, 30) + 0.5f, i < 2 ? 28.5f : 31.5f},
                {0, 0, 90});
    // Far hills: a few large, detailed boulders at the edge of the fog.
    MeshHandle hill = Named(MeshBuilder::Sphere(1.0f, 40, 24), "Hill");
    for (int i = 0; i < 20; ++i) {
        // Steps of 18 degrees around a circle of radius 110; i = 5 lands at x 110, z 0.
        // Neighbouring centres are about 34 m apart and each hill is 36 m wide, so the ring
        // closes.
        float a = static_cast<float>(i) / 20.0f * 6.2831853f;
        AddMesh(counts, hill, rock, {std::sin(a) * 110, -2, std::cos(a) * 110}, {0, 0, 0}, {18, 9, 18});
    }

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    // Set in all modes; BM_RenderFrame chooses the shadow technique through DesktopOptions
    // instead.
    light->shadows = true;

    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({0, height(0, 0) + 1.7f, 0});
    eye->transform().SetEulerAngles({4, 0, 0});
    auto* camera = eye->AddComponent<Camera>();
    // Well past the hills, whose outer sides end about 128 m from the camera.
    camera->farClipPlane = 400;

    // The HUD, laid out at 1920 × 1080.
    GameObject* c = GameObject::CreateWith<RectTransform>("Canvas");
    c->AddComponent<Canvas>();
    // 1 scales by height alone: 720 / 1080 is 2/3, so the 420 × 60 health panel covers 280 × 40
    // pixels.
    c->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    auto* canvas = static_cast<RectTransform*>(&c->transform());
    TextureHandle panel = ImageStore::Solid("HUD/Panel", 32, 32, {0.1f, 0.1f, 0.1f, 0.6f});
    TextureHandle white = ImageStore::Solid("HUD/White", 8, 8, Color::White());
    Sprite sliced = ImageStore::WholeSprite(panel);
    // The outer 8 pixels keep their size while the middle 16 stretch, so one small picture suits
    // panels of different sizes.
    sliced.border = {8, 8, 8, 8};
    auto image = [&](Vector2 anchor, Vector2 pos, Vector2 size, Color color,
                     ImageType type = ImageType::Simple) {
        auto* im = Widget(canvas, anchor, pos, size)->gameObject().AddComponent<Image>();
        // Sliced images take the bordered panel; other types take plain white, which leaves their
        // look to the tint.
        im->sprite = type == ImageType::Sliced ? sliced : ImageStore::WholeSprite(white);
        im->type = type;
        im->color = color;
        return im;
    };
    auto label = [&](Vector2 anchor, Vector2 pos, Vector2 size, const char* text, int fontSize) {
        auto* t = Widget(canvas, anchor, pos, size)->gameObject().AddComponent<Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    };
    image({0, 1}, {30, -30}, {420, 60}, Color::White(), ImageType::Sliced);
    auto* health = image({0, 1}, {40, -40}, {400, 40}, {0.8f, 0.1f, 0.1f, 1}, ImageType::Filled);
    health->SetFillAmount(0.7f);
    label({0, 1}, {40, -110}, {400, 60}, "HEALTH 70", 36);
    image({1, 0}, {-30, 30}, {320, 140}, Color::White(), ImageType::Sliced);
    label({1, 0}, {-40, 40}, {300, 120}, "30 / 120", 64);
    image({1, 1}, {-30, -30}, {300, 300}, {0.2f, 0.3f, 0.2f, 0.7f});
    label({0.5f, 1}, {0, -30}, {700, 60}, "Kill 12 enemies before the helicopter arrives", 32);
    label({0.5f, 1}, {0, -90}, {300, 60}, "KILLS 3 / 12", 36);
    // The crosshair: the first two bars lie left and right, the last two above and below. Each is
    // 24 long and centred 20 out, which leaves a gap of 8 around the middle.
    for (int i = 0; i < 4; ++i)
        image({0.5f, 0.5f}, {i < 2 ? (i ? 20.0f : -20.0f) : 0, i >= 2 ? (i == 2 ? 20.0f : -20.0f) : 0},
              {i < 2 ? 24.0f : 4.0f, i < 2 ? 4.0f : 24.0f}, Color::White());
    const char* buttons[] = {"FIRE", "JUMP", "RUN", "ZOOM", "RELOAD", "GUN"};
    for (int i = 0; i < 6; ++i) {
        // Fills rows of three from right to left, then upwards. RELOAD (i = 4) gets x = -60 - 170
        // = -230 and y = 220 + 170 = 390.
        Vector2 pos{-60.0f - static_cast<float>(i % 3) * 170, 220.0f + static_cast<float>(i / 3) * 170};
        image({1, 0}, pos, {150, 150}, Color::White(), ImageType::Sliced);
        label({1, 0}, pos, {150, 150}, buttons[i], 30);
    }
    image({0, 0}, {60, 60}, {300, 300}, {1, 1, 1, 0.25f}, ImageType::Sliced);
    // Centred in the larger panel: 150 + 60 and 60 + 150 both give 210.
    image({0, 0}, {150, 150}, {120, 120}, {1, 1, 1, 0.4f}, ImageType::Sliced);
    return counts;
}

// Linux reports this line in kB, and atol skips the padding before the number and stops at the
// unit. Returns 0 if the file cannot be read or has no such line.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Shared by both benchmarks so they open the same kind of window. BM_RenderFrame adds shadows and
// stats; the child of BM_ColdStart keeps the defaults.
DesktopOptions BenchOptions() {
    DesktopOptions o = bench::WindowBench::WindowOptions(gDriver);
    o.fullscreen = false;
    return o;
}

void BM_RenderFrame(benchmark::State& state) {
    static constexpr ShadowMode kModes[] = {ShadowMode::Off, ShadowMode::Blob, ShadowMode::ShadowMap};
    // The benchmark argument is an index into kModes, so the registered values must stay within 0
    // to 2 and follow its order.
    const ShadowMode shadows = kModes[state.range(0)];
    DesktopPlatform platform;
    DesktopOptions options = BenchOptions();
    options.shadows = shadows;
    options.stats = true;
    std::string error;
    if (!platform.Open(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SceneCounts counts;
    {
        // Declared inside the block, so the engine is destroyed before the platform whose systems
        // it runs.
        Engine engine;
        platform.AddSystems(engine);
        counts = BuildLevel();
        for (int i = 0; i < 10; ++i) {  // uploads and shader compiles happen in the first frames
            platform.PumpEvents();
            engine.Frame(1.0f / 60.0f);
            platform.Present();
        }
        if (!gScreenshot.empty()) {
            engine.Frame(1.0f / 60.0f);
            // Taken between drawing and Present, because the back buffer's contents are not
            // guaranteed after a swap.
            platform.SaveScreenshot(gScreenshot + "-shadows" + std::to_string(state.range(0)) + ".png");
            platform.Present();
        }
        // Comes last before the timed loop, which keeps warm-up frames and the screenshot's file
        // write out of the frame statistics.
        platform.ResetStats();
        double presentSeconds = 0;
        for (auto _ : state) {
            platform.PumpEvents();
            engine.Frame(1.0f / 60.0f);
            const auto before = std::chrono::steady_clock::now();
            platform.Present();
            presentSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        }
        // Drawing is queued in Engine::Frame and finished by the driver at the swap.
        state.counters["present_ms"] =
            presentSeconds * 1000.0 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
        const FrameTimeSummary s = platform.stats().Summary();
        // Draws, triangles and visible renderers come from the last frame alone, unlike the timing
        // summary. Camera and scene objects are not moved here.
        const RenderCounters c = platform.lastFrameCounters();
        // The mean is in milliseconds, so 4 ms reads as 250 fps; the test avoids dividing by zero.
        state.counters["fps"] = s.mean > 0 ? 1000.0 / s.mean : 0;
        state.counters["p50_ms"] = s.p50;
        state.counters["p99_ms"] = s.p99;
        state.counters["max_ms"] = s.max;
        state.counters["draws"] = static_cast<double>(c.drawCalls);
        state.counters["tris_drawn"] = static_cast<double>(c.triangles);
        state.counters["meshes"] = counts.meshes;
        state.counters["scene_tris"] = static_cast<double>(counts.triangles);
        state.counters["visible"] = static_cast<double>(c.visibleRenderers);
        state.counters["rss_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
        // CPU pixels the picture store still holds: large pictures live only in their GPU copy once drawn.
        state.counters["picture_MB"] = static_cast<double>(ImageStore::pixelBytes()) / (1024.0 * 1024.0);
        state.SetLabel(platform.videoDriver() + ", " + std::to_string(std::thread::hardware_concurrency()) +
                       " cores");
    }
}
// shadows: 0 none, 1 blob shadows, 2 the sun's shadow map.
// A fixed number of frames: one run per mode, so the resident memory is that of
// one level (run a mode alone with --benchmark_filter for its own process).
BENCHMARK(BM_RenderFrame)
    ->ArgName("shadows")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(400);

// Child mode of BM_ColdStart: open, build the level, draw and show one frame,
// tell the parent, exit.
int FirstFrame(int fd) {
    DesktopPlatform platform;
    std::string error;
    if (!platform.Open(BenchOptions(), error)) {
        // Leaving without writing closes the child's end of the pipe, so the parent's read returns
        // 0 and the benchmark reports an error instead of waiting.
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Engine engine;
    platform.AddSystems(engine);
    // No warm-up frames here: first-use uploads and shader compiles belong to a cold start.
    BuildLevel();
    platform.PumpEvents();
    engine.Frame(1.0f / 60.0f);
    platform.Present();
    // The value does not matter, since the parent checks just that one byte arrived. It is sent
    // before teardown, which therefore stays out of the measured time.
    const char done = 'x';
    if (write(fd, &done, 1) != 1) return 1;
    return 0;
}

// Times from just before fork until the child's byte arrives, which covers process start, opening
// the window, building the level and one frame.
void BM_ColdStart(benchmark::State& state) {
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // The write end stays open across execl, as pipe sets no close-on-exec flag, so
            // passing its number as text is enough.
            const std::string fd = std::to_string(fds[1]);
            const std::string driver = "--driver=" + gDriver;
            execl(gSelf.c_str(), gSelf.c_str(), "--first-frame", fd.c_str(), driver.c_str(),
                  static_cast<char*>(nullptr));
            // Reached when execl fails. _exit skips the exit handlers and stdio buffers copied
            // from the parent.
            _exit(127);
        }
        // Must happen before the read: while the parent holds a write end, a child that dies early
        // would never produce end of file and the read would block.
        close(fds[1]);
        char c = 0;
        const bool ok = read(fds[0], &c, 1) == 1;
        const auto shown = std::chrono::steady_clock::now();
        close(fds[0]);
        int status = 0;
        // Reaps the child before the result is checked, so a failed run leaves no zombie and the
        // next start does not overlap this one.
        waitpid(pid, &status, 0);
        if (!ok) {
            state.SkipWithError("the child did not show a frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
    state.SetLabel(gDriver);
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    gSelf = "/proc/self/exe";
    char resolved[4096];
    ssize_t n = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    // readlink adds no terminator, so the length is passed along. If it fails, the /proc link
    // remains, which still names this program in the forked child.
    if (n > 0) gSelf.assign(resolved, static_cast<size_t>(n));
    std::vector<char*> rest;
    int firstFrameFd = -1;
    // Starts at 0 so the program name comes first in rest, where the benchmark flags are expected
    // to follow it.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--driver=", 9) == 0) {
            gDriver = argv[i] + 9;
        } else if (std::strncmp(argv[i], "--screenshot=", 13) == 0) {
            gScreenshot = argv[i] + 13;
        } else if (std::strcmp(argv[i], "--first-frame") == 0 && i + 1 < argc) {
            // Consumes the next argument as the descriptor number; a trailing --first-frame
            // without one goes to rest.
            firstFrameFd = std::atoi(argv[++i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    Log::SetLevel(LogLevel::Warning);
    Prefs::SetStore(nullptr);
    // Runs before the branch below, so the child applies the --driver value its parent passed on.
    bench::WindowBench::SelectDriver(gDriver);
    if (firstFrameFd >= 0) return FirstFrame(firstFrameFd);

    return bench::WindowBench::RunBenchmarks(gDriver, "render_frame", rest);
}
