// The desktop backend on a virtual display for the render tests: one Xvfb for
// the whole test program (or, where Xvfb cannot start, SDL's invisible
// "offscreen" driver over EGL), a platform opened per test on a fresh
// in-memory store, and one-line builders for cameras, boxes, lights and widgets.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/desktop/desktop_platform.h"
#include "engine/desktop/virtual_display.h"
#include "engine/input/input_queue.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/desktop/test_watchdog.h"

namespace engine {
/// Colours in test messages.
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
}  // namespace engine

namespace engine::testing {

/// An RGBA frame read back from the renderer, rows from the top.
struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    /// The pixel at (x, y) counted from the top-left; black outside the frame.
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color::Black();
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    /// The pixel under a screen point counted from the bottom-left (camera and widget space).
    Color AtScreen(Vector2 p) const { return At(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y)); }
};

/// True when every channel is within `tolerance` (0..1).
inline bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// Where the tests draw: a virtual X display, or SDL's invisible EGL driver.
class TestDisplay {
  public:
    /// Starts it the first time; false (with `why`) when neither can be had.
    static bool Ensure(std::string& why) {
        static TestDisplay display;  // one per test program; its server stops at exit
        why = display.why_;
        return display.ready_;
    }
    /// True when the tests run on SDL's offscreen driver rather than Xvfb.
    static bool offscreen() { return offscreen_; }

  private:
    TestDisplay() {
        // No D-Bus session bus for the tests (the CTest environment says the same,
        // see CMakeLists.txt): launching one forks, which may deadlock under the sanitizers.
        setenv("DBUS_SESSION_BUS_ADDRESS", RIDGEFIRE_NO_SESSION_BUS, 1);
        // RIDGEFIRE_RENDER_DRIVER=offscreen runs the render tests on SDL's EGL
        // driver (no X server); otherwise they get an Xvfb of their own.
        const char* asked = std::getenv("RIDGEFIRE_RENDER_DRIVER");
        if (!(asked && std::string(asked) == "offscreen")) {
            std::string error;
            if (xvfb_.Start(1280, 720, error)) {
                ready_ = true;
                return;
            }
            why_ = error;
        }
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        offscreen_ = true;
        ready_ = true;  // checked for real when a platform opens
    }
    VirtualDisplay xvfb_;
    bool ready_ = false;
    std::string why_;
    static inline bool offscreen_ = false;
};

inline DesktopOptions TestOptions(int width = 640, int height = 360) {
    DesktopOptions o;
    o.width = width;
    o.height = height;
    o.fullscreen = false;
    o.frameRateCap = 0;
    o.vsync = false;
    o.audio = false;
    o.allowInvisible = true;
    return o;
}

class DesktopFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        watchdog_.Stage("starting the virtual display");
        std::string why;
        if (!TestDisplay::Ensure(why)) GTEST_SKIP() << "no virtual display could be started: " << why;
        Log::SetStderr(false);
        Prefs::SetStore(nullptr);
        RenderSettings::Reset();
        watchdog_.Stage("running the test");
    }
    void TearDown() override {
        watchdog_.Stage("closing the window");
        platform.Close();
        Log::SetStderr(true);
        watchdog_.Stage("tearing down the engine");
    }

    /// Opens the platform (skipping the test when no display works) and adds its systems.
    void Open(const DesktopOptions& options = TestOptions()) {
        watchdog_.Stage("opening the window");
        std::string error;
        if (!platform.Open(options, error)) {
            if (TestDisplay::offscreen()) GTEST_SKIP() << "SDL's offscreen driver does not start: " << error;
            FAIL() << error;
        }
        platform.AddSystems(engine);
        // The window's first events (shown, exposed, focus) arrive from the X server a moment later.
        for (int i = 0; i < 5; ++i) {
            platform.PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        InputQueue::Clear();
        watchdog_.Stage("running the test");
    }

    /// Runs one frame and reads what it drew.
    Frame Draw() {
        watchdog_.Stage("drawing a frame");
        engine.Frame(1.0f / 60.0f);
        // RIDGEFIRE_TEST_SHOTS=DIR keeps each test's last frame as DIR/<test>.png, to look at.
        if (const char* dir = std::getenv("RIDGEFIRE_TEST_SHOTS"))
            platform.SaveScreenshot(std::string(dir) + "/" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        Frame f;
        EXPECT_TRUE(platform.ReadLastFrame(f.rgba, f.width, f.height));
        watchdog_.Stage("running the test");
        return f;
    }

    Camera* MakeCamera(const Vector3& position, const Vector3& target,
                       CameraClearFlags clear = CameraClearFlags::SolidColor,
                       Color background = {0.1f, 0.1f, 0.3f, 1}) {
        GameObject* g = GameObject::Create("Camera");
        g->transform().SetPosition(position);
        g->transform().LookAt(target);
        auto* c = g->AddComponent<Camera>();
        c->clearFlags = clear;
        c->backgroundColor = background;
        return c;
    }

    MeshRenderer* MakeMesh(const std::string& name, MeshHandle mesh, const Vector3& position,
                           MaterialHandle material) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(position);
        g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }

    /// A box whose material ignores the lights, so its pixels have exactly its colour.
    MeshRenderer* MakeFlatBox(const std::string& name, const Vector3& position, const Vector3& size,
                              Color color) {
        auto m = MakeMaterial(name, color);
        m->unlit = true;
        return MakeMesh(name, ShareMesh(MeshBuilder::Box(size)), position, m);
    }

    Light* MakeSun(const Vector3& direction, float intensity = 1) {
        GameObject* g = GameObject::Create("Sun");
        g->transform().SetForward(direction);
        auto* l = g->AddComponent<Light>();
        l->type = LightType::Directional;
        l->intensity = intensity;
        return l;
    }

    /// A canvas of one unit per pixel (no scaler).
    RectTransform* MakeCanvas(int sortOrder = 0) {
        GameObject* g = GameObject::CreateWith<RectTransform>("Canvas");
        g->AddComponent<Canvas>()->sortOrder = sortOrder;
        return static_cast<RectTransform*>(&g->transform());
    }

    /// A widget anchored at the canvas's lower-left corner: `rect` in pixels from there.
    RectTransform* MakeWidget(const std::string& name, RectTransform* parent, const Rect& rect) {
        GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
        auto* rt = static_cast<RectTransform*>(&g->transform());
        rt->SetAnchorsAndPivot({0, 0}, {0, 0}, {0, 0});
        rt->anchoredPosition = {rect.x, rect.y};
        rt->sizeDelta = {rect.width, rect.height};
        return rt;
    }

    // First, so that it also watches the platform and the engine going away.
    // A test takes a second or two; ninety is far beyond any slow machine.
    TestWatchdog watchdog_{std::chrono::seconds(90)};
    DesktopPlatform platform;  // before the engine: the engine's systems call into it until they go
    Engine engine;
};

}  // namespace engine::testing
