// The desktop platform as the executable uses it: no display means a clear
// refusal; size and fullscreen are remembered; focus loss holds the sound and
// calls the game's pause hook; mouse capture follows the game; quitting ends
// the loop; statistics and settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/desktop/atlas_font_metrics.h"
#include "engine/desktop/desktop_runtime.h"
#include "engine/desktop/procedural_textures.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/prefs/settings.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/still_picture.h"
#include "tests/engine/desktop/desktop_fixture.h"

using namespace engine;
using namespace engine::testing;
using ::testing::HasSubstr;

namespace {

// Drives the platform through a real SDL window and checks what reaches the preferences, the input
// queue, the audio device, the mouse and the frame statistics. Most tests open the platform, push
// SDL events and call PumpEvents, since a pushed event has no effect until it is pumped. Changes
// in what the game wants, such as mouse capture, are taken up by engine.Frame instead, and Present
// closes a frame for the statistics. The tests therefore depend on calling these in the right
// order.
class PlatformTest : public DesktopFixture {
  protected:
    void Push(const SDL_Event& e) {
        // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so a local
        // copy is enough and may go away on return.
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // The event carries the id of the open window, so the platform must be open before this is
        // called.
        e.window.windowID = platform.runtime().window().windowId();
        return e;
    }
    // Pumps until `done` or a second of real time has gone (the X server answers resizes later).
    template <typename F>
    bool PumpUntil(F done) {
        // At most 100 turns of 10 ms each, which makes the one second. The condition is tested
        // before each turn, so one that already holds costs no wait.
        for (int i = 0; i < 100 && !done(); ++i) {
            platform.PumpEvents();
            SDL_Delay(10);
        }
        // Asked once more because the last pump may have been the one that met the condition.
        return done();
    }
};

// Puts an environment variable back as it was when the scope ends.
class EnvGuard {
  public:
    // Only the pointer to the name is kept, so the name must outlive the guard, as a string
    // literal does.
    explicit EnvGuard(const char* name) : name_(name) {
        const char* v = std::getenv(name);
        // Remembers whether the variable existed at all, because one set to an empty string must
        // come back empty rather than be removed.
        had_ = v != nullptr;
        // The value is copied because a later setenv or unsetenv may invalidate the pointer getenv
        // returned.
        if (v) value_ = v;
    }
    ~EnvGuard() {
        if (had_)
            setenv(name_, value_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    bool had_ = false;
    std::string value_;
};

TEST_F(PlatformTest, WithNoDisplayItRefusesInOneLineThatSaysHowToRunHeadless) {
    EnvGuard display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    DesktopOptions o = TestOptions();
    o.allowInvisible = false;
    std::string error;
    EXPECT_FALSE(platform.Open(o, error));
    EXPECT_FALSE(platform.isOpen());
    EXPECT_THAT(error, HasSubstr("no display"));
    EXPECT_THAT(error, HasSubstr("--headless"));
}

TEST_F(PlatformTest, OpensAt1280By720FirstFittedToTheDisplayAndRemembersSizeAndFullscreen) {
    DesktopOptions o = TestOptions();
    o.width.reset();
    o.height.reset();
    o.fullscreen.reset();
    Open(o);
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.runtime().window().window(), &w, &h);
    SDL_Rect usable{0, 0, 0, 0};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int fitW = 0, fitH = 0;
    WindowSettings::FitToDisplay(usable.w, usable.h, fitW, fitH);
    EXPECT_EQ(w, fitW);
    EXPECT_EQ(h, fitH);
    EXPECT_LE(w, 1280);
    EXPECT_NEAR(static_cast<double>(w) / h, 16.0 / 9.0, 0.01) << "the window keeps the game's shape";

    SDL_SetWindowSize(platform.runtime().window().window(), 800, 500);
    ASSERT_TRUE(PumpUntil([] { return Prefs::GetInt("Desktop.Width", 0) == 800; }))
        << "a resize by the player is stored";
    EXPECT_EQ(Prefs::GetInt("Desktop.Height", 0), 500);

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.scancode = SDL_SCANCODE_F11;
    Push(f11);
    platform.PumpEvents();
    EXPECT_TRUE(platform.fullscreen());
    EXPECT_EQ(Prefs::GetInt("settings.fullscreen", 0), 1);
    platform.ToggleFullscreen();
    EXPECT_FALSE(platform.fullscreen());
    EXPECT_EQ(Prefs::GetInt("settings.fullscreen", 1), 0);
    PumpUntil([] { return false; });  // let the window settle back
    EXPECT_EQ(Prefs::GetInt("Desktop.Width", 0), 800) << "the display's size while fullscreen is not kept";

    platform.Close();
    o.audio = false;
    std::string error;
    ASSERT_TRUE(platform.Open(o, error)) << error;
    SDL_GetWindowSize(platform.runtime().window().window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 500);
}

TEST_F(PlatformTest, LosingFocusHoldsTheSoundAndCallsThePauseHookOnce) {
    EnvGuard audio("SDL_AUDIODRIVER");
    // SDL's dummy driver opens without sound hardware. It must be chosen before Open, because SDL
    // reads the variable when its audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DesktopOptions o = TestOptions();
    o.audio = true;
    Open(o);
    int pauses = 0;
    platform.SetFocusLostHandler([&] { ++pauses; });
    const auto& device = platform.runtime().audioDevice();
    ASSERT_TRUE(device && device->open());

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    platform.PumpEvents();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(device->focusHold());
    // No engine frame has run since the focus was lost, so the release event is still waiting in
    // the queue.
    const auto& queued = InputQueue::pending();
    EXPECT_TRUE(std::any_of(queued.begin(), queued.end(), [](const InputEvent& e) {
        return e.type == InputEventType::ReleaseAll;
    })) << "held keys and buttons come up";

    // Minimizing while the focus is already gone belongs to the same absence, so the hook must not
    // run again.
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    platform.PumpEvents();
    EXPECT_EQ(pauses, 1) << "one pause per absence";
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    platform.PumpEvents();
    EXPECT_FALSE(device->focusHold())
        << "sound comes back with the focus; the level stays paused by its dialog";
    EXPECT_EQ(pauses, 1);
}

TEST_F(PlatformTest, TheMouseIsCapturedOnlyWhileTheGameWantsIt) {
    Open();
    if (platform.videoDriver() == "offscreen")
        GTEST_SKIP() << "SDL's offscreen driver has no mouse to capture";
    bool playing = true;
    platform.SetMouseCaptureSource([&] { return playing; });
    // SDL can capture only once the pointer is over the window, which the X server reports a moment later.
    for (int i = 0; i < 50 && !platform.mouseCaptured(); ++i) {
        platform.PumpEvents();
        engine.Frame(1.0f / 60.0f);
        SDL_Delay(10);
    }
    ASSERT_TRUE(platform.mouseCaptured()) << "on SDL's '" << platform.videoDriver() << "' driver";
    playing = false;  // a dialog came up
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(platform.mouseCaptured());
    playing = true;
    engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(platform.mouseCaptured());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    platform.PumpEvents();
    EXPECT_FALSE(platform.mouseCaptured()) << "released while the window is in the background";
    // The game still wants the mouse here, so this frame shows that the missing focus alone keeps
    // it from being captured again.
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(platform.mouseCaptured());
}

// SDL's report of where the pointer is (the window's first motion, or the
// cursor put somewhere new) and a relative motion of the captured mouse.
SDL_Event PointerAt(Uint32 window, int x, int y, int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    return e;
}

// A level that starts, is paused by a dialog, resumes, and loses and regains the
// focus: the pointer's jumps around each capture change never turn the view,
// and the player's own motion once captured does, from the very next frame.
TEST_F(PlatformTest, TheCursorsJumpOnACaptureChangeIsNoLook) {
    Open();
    if (platform.videoDriver() == "offscreen")
        GTEST_SKIP() << "SDL's offscreen driver has no mouse to capture";
    const Uint32 window = platform.runtime().window().windowId();
    bool playing = true;
    platform.SetMouseCaptureSource([&] { return playing; });
    Vector2 look{0, 0};
    auto frame = [&] {
        platform.PumpEvents();
        engine.Frame(1.0f / 60.0f);
        look += Input::mouseDelta();
    };
    // The pointer sits mid-window when the level opens, and the level captures it.
    Push(PointerAt(window, 320, 180, 320, 180));
    for (int i = 0; i < 50 && !platform.mouseCaptured(); ++i) {
        frame();
        SDL_Delay(10);
    }
    ASSERT_TRUE(platform.mouseCaptured()) << "on SDL's '" << platform.videoDriver() << "' driver";
    frame();
    EXPECT_EQ(look, Vector2(0, 0)) << "the level starts looking where it was set to, not " << look.x
                                   << " right and " << look.y << " up";

    struct Step {
        const char* what;
        std::function<void()> change;  // what the game or the window does
        SDL_Event jump;                // what SDL reports in the same frame
        bool captured;                 // afterwards
    };
    const Step steps[] = {
        {"a dialog comes up", [&] { playing = false; }, PointerAt(window, 600, 40, 280, -140), false},
        {"the dialog closes", [&] { playing = true; }, PointerAt(window, 20, 300, -580, 260), true},
        {"the window loses the focus", [&] { Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); },
         PointerAt(window, 500, 100, 480, -200), false},
        {"the focus comes back", [&] { Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)); },
         PointerAt(window, 100, 350, -400, 250), true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        look = {0, 0};
        s.change();
        Push(s.jump);
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(platform.mouseCaptured(), s.captured);
        EXPECT_EQ(look, Vector2(0, 0))
            << "the cursor's jump turned the view " << look.x << " right and " << look.y << " up";
        if (!s.captured) continue;
        Push(PointerAt(window, 320, 180, 7, -4));  // the player turns right and up
        frame();
        EXPECT_EQ(Input::mouseDelta(), Vector2(7, 4)) << "the player's motion counts at once";
    }
}

TEST_F(PlatformTest, ClosingTheWindowEndsTheLoop) {
    Open();
    EXPECT_TRUE(platform.PumpEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // PumpEvents returns false once a quit event is taken, which is the caller's signal to leave
    // its loop.
    EXPECT_FALSE(platform.PumpEvents());
}

TEST_F(PlatformTest, StatsCountPresentedFramesAndWhatTheyDrew) {
    DesktopOptions o = TestOptions();
    o.stats = true;
    o.warmUpShaders = false;  // its compiles would land in one of the measured gaps
    Open(o);
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeFlatBox("Box", {0, 0, 0}, {1, 1, 1}, Color::Red());
    for (int i = 0; i < 6; ++i) {
        engine.Frame(1.0f / 60.0f);
        platform.Present();
    }
    EXPECT_EQ(platform.stats().frames(), 5) << "frame times are the gaps between presents";
    EXPECT_EQ(platform.lastFrameCounters().triangles, 2) << "the box's face towards the camera";
    EXPECT_THAT(platform.StatsText(), HasSubstr("p99"));
    EXPECT_THAT(platform.StatsText(), HasSubstr("draw calls"));

    // A frame held up outside the renderer (a scene build, say) that also uploads a
    // new picture: the longest frame says where its time went, and the log has it.
    // Measured alone, so that a frame of the ones above slowed by a busy machine cannot stand in for it.
    platform.ResetStats();
    LogCapture log;
    RectTransform* canvas = MakeCanvas();
    MakeWidget("New", canvas, {0, 0, 32, 32})->gameObject().AddComponent<Image>()->sprite =
        ImageStore::WholeSprite(ImageStore::Solid("Test/Stats/New", 32, 32, Color::Blue()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    engine.Frame(1.0f / 60.0f);
    platform.Present();
    const LongestFrame& longest = platform.runtime().longestFrame();
    EXPECT_GE(longest.seconds, 0.3);
    EXPECT_GE(longest.seconds - longest.drawSeconds - longest.swapSeconds, 0.29)
        << "the wait was not drawing";
    EXPECT_EQ(longest.pictureUploads, 1u);
    EXPECT_EQ(longest.meshUploads, 0u) << "the box was uploaded in an earlier frame";
    EXPECT_THAT(platform.StatsText(), HasSubstr("longest frame"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "slow frame"));
}

// The shaders are compiled once, while the player sees a still picture: after
// the first frame when it is one (the splash), behind a black frame before it
// when the game opens on a moving picture (a level). A long gap behind a still
// picture is counted apart from the frames where the picture moves.
class WarmUpTest : public PlatformTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WarmUpTest, ShadersWarmUpBehindAStillPictureAndItsGapsAreCountedApart) {
    const bool opensOnStillPicture = GetParam();
    DesktopOptions o = TestOptions();
    o.stats = true;
    Open(o);
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeFlatBox("Box", {0, 0, 0}, {1, 1, 1}, Color::Red());
    if (opensOnStillPicture) {
        GameObject& splash = MakeWidget("Splash", MakeCanvas(), {0, 0, 640, 360})->gameObject();
        splash.AddComponent<Image>()->color = Color::Blue();
        splash.AddComponent<StillPicture>();
    }
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(platform.runtime().warmedUp(), !opensOnStillPicture) << "before the first frame is shown";
    platform.Present();
    EXPECT_TRUE(platform.runtime().warmedUp()) << "once the first frame is shown";

    // A slow frame follows: the player waits looking at the splash, or at the moving level.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    engine.Frame(1.0f / 60.0f);
    platform.Present();
    const StillAndMoving& counted = platform.runtime().stillAndMoving();
    EXPECT_EQ(counted.behindStill, opensOnStillPicture ? 1u : 0u);
    EXPECT_EQ(counted.movingOver100ms, opensOnStillPicture ? 0u : 1u);
    EXPECT_EQ(platform.runtime().longestMovingFrame().seconds >= 0.15, !opensOnStillPicture);
    EXPECT_EQ(platform.runtime().busiestMovingFrame().restSeconds() >= 0.14, !opensOnStillPicture)
        << "the wait was the game's own work, outside drawing and the swap";
    EXPECT_THAT(platform.StatsText(), HasSubstr("behind a still picture"));
}

INSTANTIATE_TEST_SUITE_P(OpeningOn, WarmUpTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TheSplash" : "ALevel";
                         });

// A scene switch is made while a still picture is on screen, so the old
// scene's teardown and the new one's build never show as a frozen moving
// picture: asked for while the world moves, it waits for the switch cover's
// black to be shown; behind the game's own still picture (the splash) it goes
// at once. Either way the new scene then shows through.
class SceneSwitchTest : public PlatformTest, public ::testing::WithParamInterface<bool> {
  protected:
    struct AtBuild {
        bool built = false;
        bool stillOnScreen = false;
        Color centre;  // of the frame drawn before the switch, the one presented after it
        int frame = 0;
    };

    void RegisterScenes(bool splash) {
        SceneRegistry::RemoveList(kList);
        SceneDefinition moving;
        moving.build = [this, splash](const std::shared_ptr<void>&) {
            MakeCamera({0, 0, -5}, {0, 0, 0});
            MakeFlatBox("Box", {0, 0, 0}, {4, 4, 1}, Color::Red());
            if (!splash) return;
            GameObject& picture = MakeWidget("Splash", MakeCanvas(), {0, 0, 640, 360})->gameObject();
            picture.AddComponent<Image>()->color = Color::Blue();
            picture.AddComponent<StillPicture>();
        };
        SceneDefinition next;
        next.build = [this](const std::shared_ptr<void>&) {
            atBuild.built = true;
            atBuild.stillOnScreen = platform.runtime().shownStill();
            atBuild.frame = frame;
            Frame f;
            if (platform.runtime().ReadBackBuffer(f.rgba, f.width, f.height))
                atBuild.centre = f.At(f.width / 2, f.height / 2);
            MakeCamera({0, 0, -5}, {0, 0, 0});
            MakeFlatBox("Box", {0, 0, 0}, {4, 4, 1}, Color::Green());
        };
        SceneRegistry::Register(kList, "Moving", moving);
        SceneRegistry::Register(kList, "Next", next);
        ASSERT_TRUE(SceneRegistry::SetActiveList(kList));
    }
    void TearDown() override {
        PlatformTest::TearDown();
        SceneRegistry::RemoveList(kList);
    }
    /// One frame drawn and shown, a little apart (the cover fades in real time).
    void ShowFrame() {
        ++frame;
        engine.Frame(1.0f / 60.0f);
        platform.Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }

    static constexpr const char* kList = "switch-cover-test";
    AtBuild atBuild;
    int frame = 0;
};

TEST_P(SceneSwitchTest, TheOldSceneGoesAndTheNewOneIsBuiltWhileAStillPictureIsOnScreen) {
    const bool fromSplash = GetParam();
    DesktopOptions o = TestOptions();
    o.warmUpShaders = false;
    Open(o);
    RegisterScenes(fromSplash);
    ASSERT_TRUE(engine.LoadSceneNow("Moving"));
    ShowFrame();
    ShowFrame();
    const int askedAt = frame + 1;
    SceneManager::LoadScene("Next");
    for (int i = 0; i < 300 && !atBuild.built; ++i) ShowFrame();
    ASSERT_TRUE(atBuild.built);
    EXPECT_TRUE(atBuild.stillOnScreen) << "the switch was made while a moving picture was on screen";
    if (fromSplash) {
        EXPECT_EQ(atBuild.frame, askedAt) << "behind the splash the switch need not wait";
        EXPECT_TRUE(Near(atBuild.centre, Color::Blue())) << atBuild.centre;
        EXPECT_TRUE(platform.runtime().switchCover().clear());
    } else {
        EXPECT_GT(atBuild.frame, askedAt) << "the switch waited for the cover";
        EXPECT_TRUE(Near(atBuild.centre, Color::Black())) << atBuild.centre;
    }
    for (int i = 0; i < 300 && !platform.runtime().switchCover().clear(); ++i) ShowFrame();
    const Frame shown = Draw();
    EXPECT_TRUE(Near(shown.At(shown.width / 2, shown.height / 2), Color::Green()))
        << "the new scene shows once the cover has opened: " << shown.At(shown.width / 2, shown.height / 2);
}

INSTANTIATE_TEST_SUITE_P(From, SceneSwitchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TheSplash" : "AMovingPicture";
                         });

TEST_F(PlatformTest, TheFrameRateCapIsOneOfTheOfferedOnesAndIsStored) {
    Open();
    platform.SetFrameRateCap(30);
    EXPECT_EQ(platform.frameRateCap(), 30);
    EXPECT_EQ(Prefs::GetInt("settings.frameRateCap", 0), 30);
    LogCapture log;
    platform.SetFrameRateCap(45);
    EXPECT_EQ(platform.frameRateCap(), 30);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "45"));
    platform.SetFrameRateCap(0);
    EXPECT_EQ(Prefs::GetInt("settings.frameRateCap", -1), 0);
}

TEST_F(PlatformTest, TheWindowTakesTheSettingsScreensChangesAtOnce) {
    Open();
    Settings::Set(settings::kFrameRateCap, 120);
    EXPECT_EQ(platform.frameRateCap(), 120);
    Settings::Set(settings::kFrameRateCap, 0);
    EXPECT_EQ(platform.frameRateCap(), 0);
    Settings::Set(settings::kFullscreen, 1);
    EXPECT_TRUE(platform.fullscreen());
    Settings::Set(settings::kFullscreen, 0);
    EXPECT_FALSE(platform.fullscreen());

    // At half the render scale the world is drawn smaller and stretched: the frame is still
    // the window's, and a box in the middle still fills the middle.
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeFlatBox("Box", {0, 0, 0}, {2, 2, 2}, {0.9f, 0.2f, 0.1f, 1});
    const Frame full = Draw();
    Settings::Set(settings::kRenderScale, 50);
    EXPECT_FLOAT_EQ(platform.runtime().sceneRenderer().settings().renderScale, 0.5f);
    const Frame half = Draw();
    EXPECT_EQ(half.width, full.width);
    EXPECT_EQ(half.height, full.height);
    EXPECT_TRUE(Near(half.At(half.width / 2, half.height / 2), {0.9f, 0.2f, 0.1f, 1}, 0.05f));
    EXPECT_TRUE(Near(half.At(4, 4), full.At(4, 4), 0.05f)) << "the background fills the corners too";
}

TEST_F(PlatformTest, OpeningInstallsRealFontMetricsAndTheSurfacePictures) {
    Open();
    EXPECT_NE(dynamic_cast<const AtlasFontMetrics*>(&FontMetrics::Current()), nullptr);
    EXPECT_TRUE(ImageStore::Find(ProceduralTextures::Name(SurfaceTexture::MarsRock)).valid());
    platform.Close();
    EXPECT_EQ(dynamic_cast<const AtlasFontMetrics*>(&FontMetrics::Current()), nullptr)
        << "the default guesses come back once the font is gone";

    // A frame can still run once the window is gone (quitting mid-frame): the systems the
    // platform added then draw and read nothing, and the rest of the frame goes on.
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeFlatBox("Box", {0, 0, 0}, {1, 1, 1}, Color::Red());
    const int64_t frames = Time::frameCount;
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Time::frameCount, frames + 1);
    EXPECT_EQ(platform.lastFrameCounters().drawCalls, 0) << "a closed window drew the box";
    EXPECT_EQ(platform.lastFrameCounters().triangles, 0);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(platform.ReadLastFrame(rgba, w, h)) << "a picture of a window that is gone";
}

}  // namespace
