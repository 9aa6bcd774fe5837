// The monkey against three tiny screens: a pad that records what reaches the
// game (taps on a button, keys, fingers, the gamepad), a screen that pauses
// the game as a dialog does, and one that keeps asking to quit.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/script/monkey_driver.h"
#include "engine/services/application.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// What the game saw of the monkey's hands, summed over a run.
struct Seen {
    int clicks = 0;  // taps and clicks that made the button click
    int backKeys = 0;
    int keysDown = 0;
    int touchMoves = 0;
    int twoFingers = 0;  // frames with two fingers or more down
    int longHolds = 0;   // touches still down after 10 frames
    int stickFrames = 0;
    int triggerFrames = 0;
    int padButtons = 0;
    int lookFrames = 0;
    int wheelFrames = 0;
    int typed = 0;
    int padConnectedFrames = 0;
};
// Global because the recorder and the button's listener live inside the scene, while the test
// reads the totals after the run. SetUp clears it for each test.
Seen seen;

// Reads the input once per frame as game code would and adds it up. Bools add 0 or 1, so the
// fields tell in how many frames something was seen, not how strongly.
class Hands : public Behaviour {
  public:
    void Update() override {
        seen.backKeys += Input::GetBackKeyDown();
        seen.keysDown += Input::anyKeyDown();
        seen.twoFingers += Input::touchCount() >= 2;
        for (const Touch& t : Input::touches()) {
            seen.touchMoves += t.phase == TouchPhase::Moved;
            // Stores the frame in which this finger went down. A finger id that is used again
            // overwrites its old entry, so a new touch is measured from its own start.
            if (t.phase == TouchPhase::Began) began_[t.fingerId] = Time::frameCount;
            // Equal to 10 and not greater, so a long touch is counted once instead of in each
            // further frame. Skipping Began keeps a touch from being measured in its first frame.
            if (t.phase != TouchPhase::Began && Time::frameCount - began_[t.fingerId] == 10) ++seen.longHolds;
        }
        seen.stickFrames += Input::leftStick() != Vector2{0, 0} || Input::rightStick() != Vector2{0, 0};
        seen.triggerFrames += Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > 0 ||
                              Input::GetGamepadAxis(GamepadAxis::RightTrigger) > 0;
        for (int b = 0; b < kGamepadButtonCount; ++b)
            seen.padButtons += Input::GetGamepadButtonDown(static_cast<GamepadButton>(b));
        seen.lookFrames += Input::mouseDelta() != Vector2{0, 0};
        seen.wheelFrames += Input::mouseScrollDelta() != Vector2{0, 0};
        seen.typed += static_cast<int>(Input::inputString().size());
        seen.padConnectedFrames += Input::gamepadConnected();
    }

  private:
    std::map<int, int64_t> began_;
};

class PauseOnStart : public Behaviour {
  public:
    // Stops game time as an open dialog would. Frames and Update go on, so the monkey can still be
    // fed to the screen.
    void Start() override { Time::timeScale = 0; }
};

class AskToQuit : public Behaviour {
  public:
    void Update() override {
        // The counter is raised first, so the first request comes in the 50th update and then one
        // in every 50.
        if (++frames_ % 50 == 0) Application::Quit();
    }

  private:
    int frames_ = 0;
};

// A canvas with one button over the whole screen, and the recorder.
GameObject* BuildPad() {
    // Created with a RectTransform from the start, which the cast below depends on for the pad.
    // The canvas is returned so that a scene can add its own behaviour to it.
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Hands>();
    GameObject* pad = GameObject::CreateWith<RectTransform>("Pad", &canvas->transform());
    static_cast<RectTransform&>(pad->transform()).sizeDelta = {1920, 1080};
    pad->AddComponent<Image>();
    // The click is counted by the button and not by the recorder, so it proves that a tap passed
    // through the UI to its target.
    pad->AddComponent<Button>()->onClick.AddListener([] { ++seen.clicks; });
    return canvas;
}

constexpr const char* kList = "monkey-test";

// Registers three scenes anew for each test. A test calls Start first, then RunMonkey, which uses
// the engine that Start left behind.
class MonkeyDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        seen = {};
        // Clears a list that may be left under this name before the scenes are registered.
        SceneRegistry::RemoveList(kList);
        SceneRegistry::Register(kList, "Pad", {nullptr, [](const std::shared_ptr<void>&) { BuildPad(); }});
        SceneRegistry::Register(kList, "Paused", {nullptr, [](const std::shared_ptr<void>&) {
                                                      BuildPad()->AddComponent<PauseOnStart>();
                                                  }});
        SceneRegistry::Register(kList, "Quitter", {nullptr, [](const std::shared_ptr<void>&) {
                                                       BuildPad()->AddComponent<AskToQuit>();
                                                   }});
        SceneRegistry::SetActiveList(kList);
    }
    void TearDown() override {
        // The engine goes first, while the scenes it was loaded from are still registered. The
        // quit flag and the log switch outlive the engine, so they are put back by hand.
        engine_.reset();
        SceneRegistry::RemoveList(kList);
        Application::ClearQuit();
        Log::SetStderr(true);
    }

    // A fresh engine on `scene`, as the executable starts one.
    Engine& Start(const char* scene) {
        // The old engine is destroyed before the new one is built, so two do not exist side by
        // side. A reference from an earlier Start is invalid from here on.
        engine_.reset();
        engine_.emplace();
        engine_->AddSystem(std::make_unique<InputSystem>());
        engine_->AddSystem(std::make_unique<UISystem>());
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(engine_->LoadSceneNow(scene));
        return *engine_;
    }

    // Needs an engine from Start. An empty scene list leaves the choice to the active list, and an
    // empty `stop` lets the run go on until the events are used up.
    MonkeyReport RunMonkey(uint64_t seed, long long events, std::vector<std::string> scenes = {},
                           const std::function<bool()>& stop = {}) {
        MonkeyOptions options;
        options.seed = seed;
        // A small number, so a few hundred events are enough to move through several scenes.
        options.eventsPerScene = 100;
        options.scenes = std::move(scenes);
        MonkeyDriver monkey(*engine_, options);
        return monkey.Run(events, stop);
    }

    std::optional<Engine> engine_;
};

}  // namespace

TEST_F(MonkeyDriverTest, TheSameSeedFeedsTheSameEventsAndOtherSeedsOthers) {
    // Ten pairs are compared. The two with equal seeds, first with fourth and second with fifth,
    // must have equal digests; the other eight must differ.
    const uint64_t seeds[] = {1, 2, 99, 1, 2};
    std::vector<MonkeyReport> reports;
    for (uint64_t seed : seeds) {
        // Each run begins on a new engine and a newly loaded scene, so nothing but the seed can
        // make two runs differ.
        Start("Pad");
        reports.push_back(RunMonkey(seed, 400));
    }
    for (size_t i = 0; i < reports.size(); ++i)
        for (size_t j = i + 1; j < reports.size(); ++j) {
            const bool sameSeed = seeds[i] == seeds[j];
            EXPECT_EQ(reports[i].digest == reports[j].digest, sameSeed)
                << "seeds " << seeds[i] << ", " << seeds[j];
            if (sameSeed) {
                EXPECT_EQ(reports[i].frames, reports[j].frames);
            }
        }
}

TEST_F(MonkeyDriverTest, EverySceneOfTheListIsVisitedAndPausedScreensStillGetEvents) {
    Start("Pad");
    // At 100 events a scene this makes seven stretches: Pad, Paused, Quitter, Pad, Paused,
    // Quitter, Pad. Each scene is visited, and the run ends on Pad.
    MonkeyReport r = RunMonkey(5, 700);
    EXPECT_EQ(r.events, 700);
    EXPECT_GE(r.frames, 2 * 700);  // each event has at least one frame after it and most more
    EXPECT_EQ(r.scenesSeen, (std::vector<std::string>{"Pad", "Paused", "Quitter"}));
    // "Paused" stopped game time on the 2nd scene; the monkey went on to the end regardless.
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Pad");  // 700 events: Pad, Paused, Quitter, Pad ...
}

TEST_F(MonkeyDriverTest, TheHandsReachTheGame) {
    Start("Pad");
    // Kept to Pad, the plain screen, so the totals are not affected by a pause or by quit
    // requests.
    RunMonkey(11, 2000, {"Pad"});
    const std::pair<const char*, int> table[] = {
        {"button clicks", seen.clicks},
        {"back keys", seen.backKeys},
        {"keys down", seen.keysDown},
        {"finger moves", seen.touchMoves},
        {"two fingers at once", seen.twoFingers},
        {"long holds", seen.longHolds},
        {"stick frames", seen.stickFrames},
        {"trigger frames", seen.triggerFrames},
        {"pad buttons", seen.padButtons},
        {"mouse look frames", seen.lookFrames},
        {"wheel frames", seen.wheelFrames},
        {"typed characters", seen.typed},
        {"pad connected frames", seen.padConnectedFrames},
    };
    // A row still at 0 means that this kind of input did not reach the game at all. The seed is
    // fixed, so a row does not pass on one run and fail on the next by chance.
    for (const auto& [what, count] : table) EXPECT_GT(count, 0) << what;
}

TEST_F(MonkeyDriverTest, QuitRequestsAreCountedLoweredAndTheRunGoesOn) {
    Start("Quitter");
    MonkeyReport r = RunMonkey(3, 300, {"Quitter"});
    EXPECT_EQ(r.events, 300);
    // The scene asks once in 50 updates, and one request fewer is allowed for a count cut short.
    // 640 frames need at least 12 - 1 = 11 requests.
    EXPECT_GE(r.quitRequests, r.frames / 50 - 1);
    // Needed beside the bound above, which is 0 or less for a run under 100 frames.
    EXPECT_GT(r.quitRequests, 0);
    // The driver has to lower the flag after counting a request; the test itself does not do so
    // before this check.
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(MonkeyDriverTest, NothingStaysHeldAfterARunWhetherItEndsOrIsStopped) {
    struct Case {
        const char* name;
        long long events;
        long long stopAtFrame;  // 0: never stopped
    };
    // The second run has far more events than 300 frames can use, so it is the stop function that
    // ends it, possibly in the middle of a gesture.
    const Case cases[] = {{"to the end", 1500, 0}, {"stopped", 1000000, 300}};
    for (const Case& c : cases) {
        Engine& engine = Start("Pad");
        long long frames = 0;
        // Counts its own calls and asks to stop on the 300th. With stopAtFrame at 0 the && ends
        // early, so the first case runs through its events.
        MonkeyReport r =
            RunMonkey(21, c.events, {"Pad"}, [&] { return c.stopAtFrame && ++frames >= c.stopAtFrame; });
        if (c.stopAtFrame) {
            EXPECT_LT(r.events, c.events) << c.name;
        } else {
            EXPECT_EQ(r.events, c.events) << c.name;
        }
        // One more frame without the monkey, so that the releases it sent have reached the input
        // state before it is read.
        engine.Frame(1 / 60.f);
        EXPECT_FALSE(Input::anyKey()) << c.name;
        EXPECT_EQ(Input::touchCount(), 0) << c.name;
        EXPECT_EQ(Input::leftStick(), Vector2(0, 0)) << c.name;
        EXPECT_EQ(Input::rightStick(), Vector2(0, 0)) << c.name;
        EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftTrigger), 0.0f) << c.name;
        EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.0f) << c.name;
    }
}
