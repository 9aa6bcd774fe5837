// Scenes: lists per front end, loading at the end of the frame, background
// loads with held activation, objects kept across loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "tests/engine/core/hook_recorder.h"

using namespace engine;
using engine::testing::HookRecorder;
using engine::testing::Journal;

namespace {

// Drives scene loads through an Engine frame by frame, then checks which scene is active, which
// objects exist and which hooks ran. The fixture registers two lists of small scenes, each scene
// building one named object; the simple ones carry a HookRecorder that writes to the shared
// journal. The Heavy scene adds a prepare step that waits for releasePrepare, which lets a test
// hold a background load half done. LoadScene and LoadSceneAsync only ask for a switch, so the
// tests ask, run frames and then look.
Journal journal;
// Atomic because prepare writes it on the worker while the test reads it on its own thread.
std::atomic<std::thread::id> prepareThread;
// Starts open, so prepare runs straight through unless a test closes it first.
std::atomic<bool> releasePrepare{true};

// Runs before every test. The registry is used without an instance and does not belong to the
// fixture's Engine, so both lists are dropped before being filled again. GamePlay is in both lists
// with a different object in each, which shows the list a load used.
void Register() {
    SceneRegistry::RemoveList("test-first");
    SceneRegistry::RemoveList("test-second");
    // The lambda keeps only the pointer to the name, so callers must pass text that outlives the
    // registration, as the string literals here do.
    auto simple = [](const char* objectName) {
        SceneDefinition d;
        d.build = [objectName](const std::shared_ptr<void>&) {
            GameObject* g = GameObject::Create(objectName);
            auto* r = g->AddComponent<HookRecorder>();
            r->journal = &journal;
            r->label = objectName;
        };
        return d;
    };
    SceneRegistry::Register("test-first", "Menu", simple("menu-object"));
    SceneRegistry::Register("test-first", "GamePlay", simple("first-gameplay"));
    SceneRegistry::Register("test-second", "Main", simple("second-menu"));
    SceneRegistry::Register("test-second", "GamePlay", simple("second-gameplay"));

    SceneDefinition heavy;
    // Reports half way before it waits, so a held load has progress below 0.9. The int travels as
    // shared_ptr<void>, which still frees it correctly.
    heavy.prepare = [](LoadProgress& progress) -> std::shared_ptr<void> {
        prepareThread = std::this_thread::get_id();
        progress.Report(0.5f);
        while (!releasePrepare.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::make_shared<int>(42);
    };
    heavy.build = [](const std::shared_ptr<void>& prepared) {
        GameObject* g = GameObject::Create("heavy-object");
        // The cast must name the type that prepare made, since a void pointer carries no check.
        // The 42 ends up as the tag "42".
        g->tag = std::to_string(*static_cast<int*>(prepared.get()));
    };
    SceneRegistry::Register("test-first", "Heavy", heavy);
}

// Registration has to come before the selection, which finds a list by a scene in it: Menu is only
// in test-first and Main only in test-second. TearDown opens the gate even when an ASSERT has
// ended the test early, because a worker still inside prepare would otherwise loop for good.
class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        Register();
        journal.Clear();
        ASSERT_TRUE(SceneRegistry::SelectListFor("Menu"));
    }
    void TearDown() override { releasePrepare = true; }
    Engine engine;
};

}  // namespace

TEST_F(Scenes, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // Drops the Awake and OnEnable entries of the first load. The later list therefore opens with
    // the menu object's Start, which runs in its first frame, and the new object has no Start yet
    // because it is built when that frame ends.
    journal.Clear();
    SceneManager::LoadScene("GamePlay");
    EXPECT_NE(GameObject::Find("menu-object"), nullptr) << "still the old scene during the frame";
    engine.Frame(1 / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
    EXPECT_EQ(GameObject::Find("menu-object"), nullptr);
    EXPECT_NE(GameObject::Find("first-gameplay"), nullptr) << "the name is looked up in the active list";
    EXPECT_THAT(journal.entries,
                ::testing::ElementsAre("menu-object.Start", "menu-object.OnDisable", "menu-object.OnDestroy",
                                       "first-gameplay.Awake", "first-gameplay.OnEnable"));
}

TEST_F(Scenes, EachListHasItsOwnGamePlay) {
    ASSERT_TRUE(SceneRegistry::SelectListFor("Main"));
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    EXPECT_NE(GameObject::Find("second-gameplay"), nullptr);
    LogCapture log;
    // A name missing from the active list is logged as an error and the current scene stays,
    // instead of falling back to another list.
    SceneManager::LoadScene("Menu");  // belongs to the other list
    engine.Frame(1 / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene 'Menu'"));
}

TEST_F(Scenes, KeptObjectsSurviveLoads) {
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    GameObject* music = GameObject::Create("music");
    DontDestroyOnLoad(music);
    SceneManager::LoadScene("GamePlay");
    engine.Frame(1 / 60.f);
    // Compares the pointer as well as the name, so an object rebuilt under the same name would not
    // pass.
    EXPECT_EQ(GameObject::Find("music"), music);
    EXPECT_EQ(music->scene(), &engine.keptScene());
}

TEST_F(Scenes, AsyncLoadPreparesOnAWorkerAndHoldsAtNinetyPercent) {
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    // Must be closed before the load starts, or the worker could finish prepare before the first
    // check.
    releasePrepare = false;
    auto op = SceneManager::LoadSceneAsync("Heavy");
    op->allowSceneActivation = false;
    engine.RunFrames(3);
    // Only an upper limit, because whether the worker has reported its 0.5 by now depends on
    // thread timing.
    EXPECT_LE(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    releasePrepare = true;
    // The worker needs real time, however many frames that takes on a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Frames keep running inside the loop while it waits for the progress to rise. The deadline
    // ends the loop, and the ASSERT after it turns a timeout into a failure.
    while (op->progress() < 0.9f && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.Frame(1 / 60.f);
    }
    ASSERT_FLOAT_EQ(op->progress(), 0.9f) << "the worker did not finish within 30 s";
    EXPECT_NE(prepareThread.load(), std::this_thread::get_id());
    // The work is finished by now, so five more frames without a switch show that the flag is what
    // holds it.
    engine.RunFrames(5);
    EXPECT_FALSE(op->isDone()) << "held activation waits";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    op->allowSceneActivation = true;
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Heavy");
    ASSERT_NE(GameObject::Find("heavy-object"), nullptr);
    EXPECT_EQ(GameObject::Find("heavy-object")->tag, "42") << "the worker's result reaches the build";
}

// Holds a due switch for a few frames, as the window does while it covers the screen.
class HoldingSystem : public EngineSystem {
  public:
    int holdFor = 0;  // frames
    int asked = 0;
    int dispatches = 0;
    // Counts first and compares after: with holdFor at 3, calls one to three answer false and the
    // fourth answers true.
    bool ReadyForSceneSwitch() override { return ++asked > holdFor; }
    void DispatchUI() override { ++dispatches; }
};

// While held, the scene being left stands still in game time (no fixed steps,
// no game clock) but its frames still run, so a menu's real-time animation goes on.
TEST_F(Scenes, ASwitchWaitsWhileASystemHoldsItWithTheOldSceneStoppedInGameTime) {
    auto holding = std::make_unique<HoldingSystem>();
    // The engine takes ownership in AddSystem, so this plain pointer is kept to reach the counters
    // and is valid only while the engine holds the system.
    HoldingSystem* hold = holding.get();
    engine.AddSystem(std::move(holding));
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "a background load" : "a load at the end of the frame");
        ASSERT_TRUE(engine.LoadSceneNow("Menu"));
        // Update and FixedUpdate are recorded only when this is on. It is set again in each pass
        // because every load builds a new object.
        GameObject::Find("menu-object")->GetComponent<HookRecorder>()->recordFrames = true;
        hold->holdFor = 3;
        hold->asked = 0;
        std::shared_ptr<AsyncOperation> op;
        if (async)
            op = SceneManager::LoadSceneAsync("GamePlay");
        else
            SceneManager::LoadScene("GamePlay");
        engine.Frame(1 / 60.f);  // the switch is asked for at the end of this frame
        for (int frame = 2; frame <= 3; ++frame) {
            journal.Clear();
            const double gameTime = Time::time, realTime = Time::unscaledTime;
            // Three times as long as the other frames, which gives a fixed step more room to show
            // up if game time were still running.
            engine.Frame(1 / 20.f);
            EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu") << "held in frame " << frame;
            EXPECT_THAT(journal.entries, ::testing::Contains("menu-object.Update")) << "frame " << frame;
            EXPECT_THAT(journal.entries, ::testing::Not(::testing::Contains("menu-object.FixedUpdate")))
                << "frame " << frame;
            EXPECT_EQ(Time::time, gameTime) << "frame " << frame;
            EXPECT_GT(Time::unscaledTime, realTime) << "frame " << frame;
            EXPECT_EQ(hold->asked, frame) << "asked again each frame";
        }
        // The fourth time of asking: 4 is greater than holdFor's 3, so the switch goes ahead in
        // this frame.
        engine.Frame(1 / 60.f);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
        EXPECT_EQ(GameObject::Find("menu-object"), nullptr);
        // Empty in the pass that uses LoadScene, which returns no operation to look at.
        if (op) {
            EXPECT_TRUE(op->isDone());
        }
        const double gameTime = Time::time;
        engine.Frame(1 / 60.f);
        EXPECT_EQ(hold->asked, 4) << "with no switch due the system is not asked";
        EXPECT_GT(Time::time, gameTime) << "the new scene's clock runs";
    }
}

// The screen being left is out of the player's hands while its switch waits:
// no taps reach it, and a second switch asked for then does not replace the first.
TEST_F(Scenes, WhileASwitchWaitsTheScreenBeingLeftTakesNoTapsAndTheFirstChoiceStands) {
    auto holding = std::make_unique<HoldingSystem>();
    HoldingSystem* hold = holding.get();
    engine.AddSystem(std::move(holding));
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    // Asked only once a switch is due, the system refuses in the request's own frame and the next
    // two, then agrees in the one after.
    hold->holdFor = 3;
    engine.Frame(1 / 60.f);
    EXPECT_EQ(hold->dispatches, 1) << "with no switch due the screen takes taps";
    SceneManager::LoadScene("GamePlay");
    engine.Frame(1 / 60.f);  // the switch is held at the end of this frame
    // Read after the request's own frame, so the test does not depend on whether that frame still
    // delivered taps.
    const int before = hold->dispatches;
    SceneManager::LoadScene("Heavy");
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(hold->dispatches, before) << "no taps while the switch waits";
    engine.Frame(1 / 60.f);  // the switch goes ahead at the end of this frame
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay") << "the first choice stands";
    engine.Frame(1 / 60.f);
    EXPECT_GT(hold->dispatches, before) << "the new screen takes taps";
}

TEST_F(Scenes, AsyncLoadOfAnUnknownSceneFailsClearly) {
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    engine.RunFrames(2);
    // Failure has its own flag and isDone stays false, so code that polls only isDone would not
    // notice it.
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}
