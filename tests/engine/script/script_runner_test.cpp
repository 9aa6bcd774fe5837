// The script runner against a tiny screen: taps reach buttons through the
// pointer dispatch, checks pass and fail with messages that say why.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/settings.h"
#include "engine/script/script_runner.h"
#include "engine/services/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// A shop-like screen: a buy button that pays from the coins, a label showing
// them, a sound toggle, a volume slider, a fire button that counts while held,
// and a panel that can cover the buy button.
struct ShopScreen {
    // Set by BuildShop and used by the buy listener to show the new balance; the label's game
    // object holds the component.
    Text* coins = nullptr;
    GameObject* panel = nullptr;
    // Goes up by one for each Update that finds firing true, so it measures how many frames a hold
    // lasted.
    int fireFrames = 0;
    bool firing = false;
};

// Makes a named child with a rectangle of the given place and size. The name is what script lines
// look the widget up by, so renaming one here breaks the scripts below.
RectTransform* Widget(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
    // The cast holds because CreateWith made the object with a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(&g->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// The way in for the listeners and behaviours, which capture nothing. SetUp points it at the
// fixture's shop before the scene is built, and TearDown clears it.
ShopScreen* screen = nullptr;

class Firing : public Behaviour {
  public:
    void Update() override {
        // The pointer is tested first because it is null outside a running test.
        if (screen && screen->firing) ++screen->fireFrames;
    }
};

// Called by the scene registry's entry when "Shop" is loaded, so screen and the coins pref must be
// set by then. The pause panel is created last and shares the buy button's centre: at 1000 by 700
// it covers the 300 by 120 button fully once it is shown.
void BuildShop() {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    Transform* root = &canvas->transform();
    canvas->AddComponent<Firing>();

    RectTransform* label = Widget("priceText", root, {0, 300}, {400, 80});
    screen->coins = label->gameObject().AddComponent<Text>();
    screen->coins->text = std::to_string(Prefs::GetInt("totalCoins", 0));

    RectTransform* buy = Widget("buyClick", root, {0, 0}, {300, 120});
    buy->gameObject().AddComponent<Image>();
    // One tap changes everything a script can check: the pref goes from 500 to 400, Sniper1
    // becomes 1, the label follows and one log line is written.
    buy->gameObject().AddComponent<Button>()->onClick.AddListener([] {
        int coins = Prefs::GetInt("totalCoins", 0) - 100;
        Prefs::SetInt("totalCoins", coins);
        Prefs::SetInt("Sniper1", 1);
        screen->coins->text = std::to_string(coins);
        Log::Info("bought Sniper1");
    });

    RectTransform* locked = Widget("Locked", root, {600, 0}, {200, 100});
    locked->gameObject().AddComponent<Image>();
    // Present and hit by the pointer but switched off, for the "not interactable" failure.
    locked->gameObject().AddComponent<Button>()->SetInteractable(false);

    RectTransform* sound = Widget("Sound", root, {-600, 0}, {120, 120});
    sound->gameObject().AddComponent<Image>();
    sound->gameObject().AddComponent<engine::Toggle>()->onValueChanged.AddListener(
        [](bool on) { Prefs::SetInt("Sound", on ? 1 : 0); });

    RectTransform* volume = Widget("Volume", root, {0, -300}, {800, 60});
    volume->gameObject().AddComponent<Image>();
    auto* slider = volume->gameObject().AddComponent<engine::Slider>();
    // With a top of 10 and whole steps, "slide Volume 7" must land on exactly 7: the script gives
    // the slider's own value, not a fraction of its length.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);

    RectTransform* fire = Widget("FirePressed", root, {600, -300}, {160, 160});
    fire->gameObject().AddComponent<Image>();
    auto* fireButton = fire->gameObject().AddComponent<Button>();
    // Down and up are heard separately instead of a click, so that firing stays true for all the
    // frames in between.
    fireButton->onPointerDown.AddListener([] { screen->firing = true; });
    fireButton->onPointerUp.AddListener([] { screen->firing = false; });

    RectTransform* panel = Widget("GamePausedDialogue", root, {0, 0}, {1000, 700});
    panel->gameObject().AddComponent<Image>();
    screen->panel = &panel->gameObject();
    // Hidden at first, which keeps the buy button reachable; the pointer stored above lets a test
    // show it later.
    screen->panel->SetActive(false);
}

// A window for the runner: counts the frames it shows and the pictures asked for, and can be closed.
class FakeDisplay : public ScriptDisplay {
  public:
    // A negative closeAfterFrames means the window stays open. The engine is borrowed and must
    // outlive the display.
    explicit FakeDisplay(Engine& engine, int closeAfterFrames = -1)
        : engine_(engine), closeAfter_(closeAfterFrames) {}
    bool Frame(float seconds) override {
        // Checked before the engine runs, so a closed window advances nothing: with a limit of 2,
        // two frames are shown and the third call returns false.
        if (closeAfter_ >= 0 && shown >= closeAfter_) return false;
        // The display advances the game itself, which is why the tests compare its count with
        // Time::frameCount: a second advance by the runner would show up there.
        engine_.Frame(seconds);
        ++shown;
        return true;
    }
    bool Screenshot(const std::string& path, std::string&) override {
        // The frame count is stored with the path, so a test can tell which frame a picture
        // follows. No file is written.
        pictures.push_back({path, shown});
        return true;
    }
    int shown = 0;
    std::vector<std::pair<std::string, int>> pictures;  // path, frames shown before it

  private:
    Engine& engine_;
    int closeAfter_;
};

// Gives each test a freshly loaded shop with 500 coins and one frame already run. Prefs, the log,
// the clock and the scene list are reached through static calls, so SetUp puts in what the tests
// rely on and TearDown undoes the pinned date and the silenced log.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Prefs::SetStore(nullptr);
        // Must come before the scene is loaded, as BuildShop copies the coins into the label.
        Prefs::SetInt("totalCoins", 500);
        screen = &shop;
        // Every test registers the list again under the same name, so the one from the test before
        // is dropped first.
        SceneRegistry::RemoveList("script-test");
        SceneRegistry::Register("script-test", "Shop",
                                {nullptr, [](const std::shared_ptr<void>&) { BuildShop(); }});
        SceneRegistry::SetActiveList("script-test");
        engine.AddSystem(std::make_unique<InputSystem>());
        ASSERT_TRUE(engine.LoadSceneNow("Shop"));
        engine.Frame(1 / 60.f);
    }
    void TearDown() override {
        // Cleared while engine and shop still exist, since the members are destroyed only after
        // TearDown.
        screen = nullptr;
        Clock::ClearTest();
        Log::SetStderr(true);
    }

    // Runs `text`; returns the failure message, or "" when every line passed.
    std::string RunScript(const char* text, ScriptPilot* pilot = nullptr, ScriptDisplay* display = nullptr) {
        ScriptParseError error;
        auto cmds = ParseScript(text, error);
        EXPECT_TRUE(cmds) << error.message;
        // EXPECT only records the failure, so this return keeps the empty result from being
        // dereferenced.
        if (!cmds) return "parse error";
        // Each call gets a new runner, but the engine and the prefs carry over: coins spent or a
        // key held in one call are still so in the next.
        ScriptRunner runner(engine, 1 / 60.f, pilot, display);
        // An empty string stands for success, which lets the tests compare with "" and print the
        // reason when it is something else.
        return runner.Run(*cmds) ? std::string() : runner.failure();
    }

    // Declared before the engine and so destroyed after it; the scene's listeners write into this
    // object.
    ShopScreen shop;
    Engine engine;
};

}  // namespace

// One script over the whole screen, where later lines depend on earlier ones: the tap must take
// effect before the label reads 400 and the log line can be found.
TEST_F(ScriptRunnerTest, AWalkThroughTheScreenPasses) {
    std::string failure = RunScript(
        "expect-scene Shop\n"
        "expect-text priceText 500\n"
        "tap buyClick\n"
        "expect-text priceText 400\n"
        "expect-pref totalCoins 400\n"
        "expect-pref Sniper1 1\n"
        "expect-log bought Sniper1\n"
        "toggle Sound off\n"
        "expect-pref Sound 0\n"
        "toggle Sound on\n"
        "expect-pref Sound 1\n"
        "slide Volume 7\n"
        "set-pref Mode \"Snow\"\n"
        "expect-pref Mode \"Snow\"\n"
        "expect-no-pref Sniper2\n"
        "expect-inactive GamePausedDialogue\n"
        "expect-gone Nobody\n"
        "expect-timescale 1\n"
        "set-date 24 12\n"
        "wait 0.5\n");
    EXPECT_EQ(failure, "");
    // Read from the widget itself, as the script has no line that checks a slider.
    EXPECT_EQ(GameObject::Find("Volume")->GetComponent<engine::Slider>()->value(), 7);
    EXPECT_EQ(Clock::Day(), 24);
    EXPECT_EQ(Clock::Month(), 12);
}

TEST_F(ScriptRunnerTest, HoldKeepsTheButtonDownAcrossFrames) {
    std::string failure = RunScript("hold FirePressed\nframes 30\nrelease FirePressed\nframes 10\n");
    EXPECT_EQ(failure, "");
    // The hold covers the 30 frames in between, plus up to two more for the press and the release
    // themselves. The 10 frames after the release would push the count past 32 if the button
    // stayed down.
    EXPECT_GE(shop.fireFrames, 30);
    EXPECT_LE(shop.fireFrames, 32);
    EXPECT_FALSE(shop.firing);
}

// Brings the pause panel up after a set number of frames, as a scene that is
// still loading or a dialog on a delay does.
class ShowsPanelLater : public Behaviour {
  public:
    // Frames until the panel is shown; 0 means it is never shown.
    int framesLeft = 0;
    int framesRun = 0;
    void Update() override {
        ++framesRun;
        // The test for above 0 makes this happen once: from 20, the twentieth Update shows the
        // panel and the counter then rests at 0.
        if (framesLeft > 0 && --framesLeft == 0) screen->panel->SetActive(true);
    }
};

TEST_F(ScriptRunnerTest, WaitActiveRunsFramesUntilTheObjectShowsThenGoesOn) {
    auto* later = GameObject::Create("Later")->AddComponent<ShowsPanelLater>();
    later->framesLeft = 20;
    EXPECT_EQ(RunScript("wait-active GamePausedDialogue 30\n"
                        "expect-active GamePausedDialogue\n"
                        "set-pref Reached 1\n"),
              "");
    EXPECT_EQ(Prefs::GetInt("Reached", 0), 1) << "the lines after the wait ran";
    EXPECT_GE(later->framesRun, 20) << "the game ran while the line waited";
    EXPECT_LE(later->framesRun, 21) << "the wait ended on the frame the panel came up";
}

// framesLeft stays 0 here, so the panel never comes and the line can end only by its limit.
TEST_F(ScriptRunnerTest, WaitActiveThatTimesOutFailsItsLineAfterTheLimit) {
    auto* later = GameObject::Create("Later")->AddComponent<ShowsPanelLater>();
    // A steady clock, because a change of the system time during the wait would spoil the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    const std::string failure = RunScript("frames 1\nwait-active GamePausedDialogue 0.2\n");
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(failure.rfind("line 2: ", 0), 0u) << failure;
    EXPECT_NE(failure.find("'GamePausedDialogue' did not become active within 0.2 s"), std::string::npos)
        << failure;
    EXPECT_GE(waited, 0.2) << "the limit is in seconds of real time";
    EXPECT_GT(later->framesRun, 1) << "the game kept running through the wait";
}

// Each failing line is placed second, after a check that passes and before two lines that would
// leave a trace: a tap costing 100 coins and a pref.
TEST_F(ScriptRunnerTest, AFailingLineStopsTheScriptThere) {
    const char* kFailingLines[] = {
        "expect-text priceText 999",
        "tap Nobody",
        "expect-pref totalCoins 1",
        "wait-active GamePausedDialogue 0.05",
    };
    for (const char* failing : kFailingLines) {
        SCOPED_TRACE(failing);
        // All passes share one fixture, so the coins and the mark are put back before each script.
        Prefs::SetInt("totalCoins", 500);
        Prefs::DeleteKey("Reached");
        const std::string script =
            std::string("expect-pref totalCoins 500\n") + failing + "\ntap buyClick\nset-pref Reached 1\n";
        const std::string failure = RunScript(script.c_str());
        EXPECT_EQ(failure.rfind("line 2: ", 0), 0u) << failure;
        EXPECT_EQ(Prefs::GetInt("totalCoins", 0), 500) << "the tap after the failure never ran";
        EXPECT_FALSE(Prefs::HasKey("Reached"));
    }
}

// A player for play-until lines that holds the fire button down and meets its
// goal after a set number of its frames.
class HoldingPilot : public ScriptPilot {
  public:
    explicit HoldingPilot(int framesToGoal) : framesToGoal_(framesToGoal) {}
    void Begin(const std::string& goal) override {
        goals.push_back(goal);
        // Counted from zero for each play-until line; ends is not reset and adds up over the
        // pilot's life.
        steps = 0;
        // Space stays down until End, so a runner that forgot to call End would leave the key
        // held.
        InputQueue::KeyDown(KeyCode::Space);
    }
    // Counts first and compares afterwards, so a goal of 30 is met on the thirtieth step.
    bool Step(float) override { return ++steps >= framesToGoal_; }
    void End() override {
        InputQueue::KeyUp(KeyCode::Space);
        ++ends;
    }
    std::vector<std::string> goals;
    int steps = 0, ends = 0;

  private:
    int framesToGoal_;
};

// Covers the three ways a play-until line can go: goal met, time run out, and no pilot given. End
// must come exactly once in the first two.
TEST_F(ScriptRunnerTest, PlayUntilHandsTheControlsOverUntilTheGoalAndTakesThemBack) {
    HoldingPilot pilot(30);
    EXPECT_EQ(RunScript("play-until level-complete 10\nexpect-text priceText 500\n", &pilot), "");
    EXPECT_EQ(pilot.goals, std::vector<std::string>{"level-complete"});
    EXPECT_EQ(pilot.steps, 30);
    EXPECT_EQ(pilot.ends, 1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // let go when the line ended

    // A goal not met in time fails the line and still takes the controls back.
    HoldingPilot slow(1000);
    const std::string failure = RunScript("play-until level-failed 2\n", &slow);
    EXPECT_NE(failure.find("level-failed did not happen within 2 s"), std::string::npos) << failure;
    // Two seconds at 1/60 of a second per frame are 120 steps. This limit is counted in game time,
    // while wait-active measures real time.
    EXPECT_EQ(slow.steps, 120);
    EXPECT_EQ(slow.ends, 1);
    EXPECT_NE(RunScript("play-until level-complete 5\n").find("no player"), std::string::npos);
}

TEST_F(ScriptRunnerTest, AKeyCanBeHeldAcrossLines) {
    EXPECT_EQ(RunScript("key Space down\nframes 5\n"), "");
    // The script has ended and its runner is gone, yet the key is still down: only a "key Space
    // up" line lets it go.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(RunScript("key Space up\n"), "");
    // Already up with no frames line after it, so the key line itself sees the change through.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(ScriptRunnerTest, FailuresSayWhatWasExpectedAndFound) {
    struct Case {
        const char* script;
        const char* mentions;
    };
    // The hidden panel shows how two checks differ: expect-gone counts inactive objects and finds
    // 1, while expect-count looks at active ones and finds 0. None of these lines changes the
    // shop, so the cases can share it.
    const Case cases[] = {
        {"expect-text priceText 999\n", "expected '999', found '500'"},
        {"tap Nobody\n", "no object named 'Nobody'"},
        {"tap Locked\n", "not interactable"},
        {"expect-pref totalCoins 1\n", "expected totalCoins=1, found totalCoins=500"},
        {"expect-pref Missing 1\n", "found no key 'Missing'"},
        {"expect-scene Elsewhere\n", "found 'Shop'"},
        {"expect-active GamePausedDialogue\n", "found it inactive"},
        {"expect-timescale 0\n", "found 1"},
        {"expect-log never written\n", "no log line"},
        {"release FirePressed\n", "not held"},
        {"expect-no-pref totalCoins\n", "totalCoins=500"},
        {"expect-gone GamePausedDialogue\n", "expected no object named 'GamePausedDialogue', found 1"},
        {"expect-count GamePausedDialogue 1\n",
         "expected 1 active objects named 'GamePausedDialogue', found 0"},
    };
    for (const Case& c : cases) {
        std::string failure = RunScript(c.script);
        EXPECT_NE(failure.find(c.mentions), std::string::npos) << c.script << " -> " << failure;
        EXPECT_EQ(failure.rfind("line 1: ", 0), 0u) << failure;
    }
}

TEST_F(ScriptRunnerTest, AWidgetOnTopGetsTheTapAndTheLineSaysWhich) {
    // Shown directly, not by a script line; from here on the panel lies over the centre of the buy
    // button.
    shop.panel->SetActive(true);
    std::string failure = RunScript("tap buyClick\n");
    EXPECT_NE(failure.find("'GamePausedDialogue' gets the tap instead"), std::string::npos) << failure;
    EXPECT_EQ(Prefs::GetInt("totalCoins", 0), 500) << "the covered button was not pressed";
}

TEST_F(ScriptRunnerTest, ExpectLogOnlyLooksAtLinesSinceTheLastOne) {
    EXPECT_EQ(RunScript("tap buyClick\nexpect-log bought\n"), "");
    // One tap writes one "bought" line. The first expect-log uses it up, so the second has nothing
    // left to match.
    std::string failure = RunScript("tap buyClick\nexpect-log bought\nexpect-log bought\n");
    EXPECT_NE(failure.find("line 3"), std::string::npos) << failure;
}

// After a stretch of play several lines are checked one after the other: each
// expect-log looks after the line the one before it matched.
TEST_F(ScriptRunnerTest, ExpectLogsAfterOneStretchFindTheirLinesInOrder) {
    // Two taps write two lines, and each check takes one. Finding the first match must not skip
    // over the second.
    EXPECT_EQ(RunScript("tap buyClick\ntap buyClick\nexpect-log bought\nexpect-log bought\n"), "");
    EXPECT_EQ(RunScript("tap buyClick\nset-pref Reached 1\nexpect-log bought\nexpect-log set-pref Reached\n"),
              "");
    // The same lines asked for in the wrong order: matching the set-pref line moves the search
    // past the earlier "bought".
    std::string failure =
        RunScript("tap buyClick\nset-pref Reached 1\nexpect-log set-pref Reached\nexpect-log bought\n");
    EXPECT_NE(failure.find("line 4"), std::string::npos)
        << "a line before the last match was taken: " << failure;
}

TEST_F(ScriptRunnerTest, InAWindowEveryFrameIsShownAndScreenshotKeepsTheLastOne) {
    FakeDisplay window(engine);
    const int framesBefore = Time::frameCount;
    EXPECT_EQ(
        RunScript("frames 3\nscreenshot shots/shop.png\nwait 0.05\nexpect-scene Shop\n", nullptr, &window),
        "");
    // Three frames for the first line and three for the wait, as 0.05 s at 60 a second is 3
    // frames; screenshot and expect-scene add none.
    EXPECT_EQ(window.shown, 6);
    EXPECT_EQ(Time::frameCount - framesBefore, 6) << "the window's frames are the game's frames";
    ASSERT_EQ(window.pictures.size(), 1u);
    // The picture belongs to the third frame, the last one shown before its line.
    EXPECT_EQ(window.pictures[0], std::make_pair(std::string("shots/shop.png"), 3));
}

TEST_F(ScriptRunnerTest, ClosingTheWindowEndsTheScriptAtItsLine) {
    FakeDisplay window(engine, 2);
    const std::string failure = RunScript("frames 1\nframes 10\nexpect-scene Shop\n", nullptr, &window);
    EXPECT_EQ(failure.rfind("line 2: ", 0), 0u) << failure;
    EXPECT_NE(failure.find("the window was closed"), std::string::npos) << failure;
}

TEST_F(ScriptRunnerTest, ScreenshotWithoutAWindowFailsItsLine) {
    const std::string failure = RunScript("frames 1\nscreenshot shop.png\n");
    EXPECT_EQ(failure.rfind("line 2: ", 0), 0u) << failure;
    EXPECT_NE(failure.find("no window"), std::string::npos) << failure;
}

TEST_F(ScriptRunnerTest, SetDateTakesTheYearItIsGiven) {
    // A year unlike the one in the script, so that the second line can be seen to keep 2026 and
    // not fall back to 2027.
    Clock::SetTestDate(1, 6, 2027);
    EXPECT_EQ(RunScript("set-date 31 12 2026\nset-date 1 1\n"), "");
    EXPECT_EQ(Clock::Today(), (LocalDate{1, 1, 2026})) << "without a year the pinned year stays";
    EXPECT_EQ(RunScript("set-date 29 2 2028\n"), "");
    EXPECT_EQ(Clock::Today(), (LocalDate{29, 2, 2028}));
}

// The parser lets 29 2 through without a year, so the runner has to check it against the clock's
// year: 2027 is refused and 2028 accepted.
TEST_F(ScriptRunnerTest, TheTwentyNinthOfFebruaryNeedsALeapYear) {
    Clock::SetTestDate(1, 1, 2027);
    const std::string failure = RunScript("set-date 29 2\n");
    EXPECT_NE(failure.find("2027 has no 29 February"), std::string::npos) << failure;
    EXPECT_EQ(Clock::Today(), (LocalDate{1, 1, 2027})) << "the clock is left as it was";
    Clock::SetTestDate(1, 1, 2028);
    EXPECT_EQ(RunScript("set-date 29 2\n"), "");
    EXPECT_EQ(Clock::Today(), (LocalDate{29, 2, 2028}));
}

// A setting a script sets reaches whoever applies it at once, as one set on the
// settings screen does; it is kept as written (a script stages damaged ones too),
// and the game's other keys stay plain store writes.
TEST_F(ScriptRunnerTest, SetPrefOfASettingIsHeardAtOnceAndKeptAsWritten) {
    struct Case {
        const char* line;
        const char* heard;  // "" when no listener should hear of it
        const char* key;
    };
    const Case cases[] = {
        {"set-pref settings.touchControls 1\n", "settings.touchControls", "settings.touchControls"},
        {"set-pref settings.fieldOfView 300\n", "settings.fieldOfView", "settings.fieldOfView"},
        {"set-pref settings.key.Jump \"J\"\n", "settings.key.Jump", "settings.key.Jump"},
        {"set-pref Mode \"Snow\"\n", "", "Mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string heard;
        // Lives for one pass of the loop. It is declared after heard, which its callback writes by
        // reference, and so is destroyed before it.
        Settings::Subscription watch = Settings::Subscribe([&](std::string_view key) { heard = key; });
        EXPECT_EQ(RunScript(c.line), "");
        // For Mode this must still be empty: the pref is stored, but no listener is told.
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(Prefs::HasKey(c.key));
    }
    EXPECT_EQ(Prefs::GetInt("settings.fieldOfView", 0), 300)
        << "an out-of-range setting is stored as written";
    // Stored without the quotes, which only mark the value as a string in the script.
    EXPECT_EQ(Prefs::GetString("settings.key.Jump"), "J");
}
