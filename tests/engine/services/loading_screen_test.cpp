// The loading-screen service over a small scene list of its own: the loading
// scene first, the target loading behind it with activation held, progress,
// the ready event once per load, activation on request (or by itself), and
// names that are not in the list.
#include "engine/services/loading_screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"

namespace engine {
namespace {

// Drives LoadingScreen through a private scene list and an engine that is stepped by hand.
// RegisterScenes rebuilds the list, and the fixture makes it active and starts in Menu; a test
// then asks for a load and runs frames until the state it wants appears. Two variables shared by
// the whole file link scenes and tests: watcherCalls counts the ready events heard by the loading
// scene's component, and releaseHeavy holds back the Heavy scene's prepare step until a test lets
// it go.
constexpr const char* kList = "services-test";

int watcherCalls = 0;
// Atomic because the test thread writes it while Heavy's prepare step polls it from a worker
// thread.
std::atomic<bool> releaseHeavy{true};

// What a loading scene's "press any key" prompt does: listen for the ready
// event for as long as it lives.
class ReadyWatcher : public Behaviour {
  public:
    void Start() override {
        // Passing this as the owner ties the listener to the component's life. Without it, the
        // watcher of a closed loading scene would still count later loads.
        LoadingScreen::Instance().onSceneReady.AddListener([] { ++watcherCalls; }, this);
    }
};

SceneDefinition OneObject(const char* name) {
    SceneDefinition d;
    // The lambda keeps only the pointer and runs long after this function returns, so name must
    // outlive the registration. The callers pass string literals, which do.
    d.build = [name](const std::shared_ptr<void>&) { GameObject::Create(name); };
    return d;
}

void RegisterScenes() {
    // The list outlives a single test, so it is dropped first and the same names are registered
    // afresh for each one.
    SceneRegistry::RemoveList(kList);
    SceneRegistry::Register(kList, "Menu", OneObject("menu-object"));
    SceneRegistry::Register(kList, "Target", OneObject("target-object"));
    SceneDefinition loading;
    loading.build = [](const std::shared_ptr<void>&) {
        GameObject::Create("loading-ui")->AddComponent<ReadyWatcher>();
    };
    SceneRegistry::Register(kList, "LoadScreen", loading);
    SceneDefinition heavy;
    // Reports 0.45 once and then polls, which freezes the load at a known progress for as long as
    // a test keeps releaseHeavy false.
    heavy.prepare = [](LoadProgress& progress) -> std::shared_ptr<void> {
        progress.Report(0.45f);
        while (!releaseHeavy.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return nullptr;
    };
    heavy.build = [](const std::shared_ptr<void>&) { GameObject::Create("heavy-object"); };
    SceneRegistry::Register(kList, "Heavy", heavy);
}

class LoadingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        RegisterScenes();
        ASSERT_TRUE(SceneRegistry::SetActiveList(kList));
        ASSERT_TRUE(engine.LoadSceneNow("Menu"));
        watcherCalls = 0;
        releaseHeavy = true;
    }
    void TearDown() override {
        releaseHeavy = true;
        Log::SetStderr(true);
    }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }
    // Frames until `done` holds. The worker thread gets real time, not a count of frames:
    // on a loaded machine or in the sanitizer build it may need seconds. A load that never
    // gets there fails the test at the deadline instead of hanging it.
    template <typename F>
    void FramesUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Frame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(done()) << "still waiting after 30 s of real time";
    }

    Engine engine;
};

TEST_F(LoadingScreenTest, LoadsThroughTheLoadingSceneAndWaitsForActivation) {
    LoadingScreen& screen = LoadingScreen::Instance();
    int plainCalls = 0;
    screen.onSceneReady.AddListener([&] { ++plainCalls; });

    ASSERT_TRUE(screen.LoadScene("Target", "LoadScreen"));
    EXPECT_EQ(screen.state(), LoadingScreen::State::OpeningLoadingScene);
    EXPECT_EQ(screen.progress(), 0.0f);
    EXPECT_EQ(Active(), "Menu") << "scenes change at the end of the frame";

    engine.Frame(1 / 60.f);
    EXPECT_EQ(Active(), "LoadScreen");
    EXPECT_EQ(screen.state(), LoadingScreen::State::Loading);

    FramesUntil([&] { return screen.isReady(); });
    ASSERT_TRUE(screen.isReady());
    EXPECT_EQ(screen.progress(), 1.0f);
    EXPECT_EQ(watcherCalls, 1);
    EXPECT_EQ(plainCalls, 1);

    // Extra frames after the load is ready show that the target does not take over by itself and
    // that the event is not raised again.
    engine.RunFrames(10);
    EXPECT_EQ(Active(), "LoadScreen") << "the target waits for Activate";
    EXPECT_NE(GameObject::Find("loading-ui"), nullptr);
    EXPECT_EQ(watcherCalls, 1) << "the event fires once";

    screen.Activate();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Active(), "Target");
    EXPECT_NE(GameObject::Find("target-object"), nullptr);
    EXPECT_EQ(GameObject::Find("loading-ui"), nullptr);
    EXPECT_EQ(screen.state(), LoadingScreen::State::Idle);

    // A second trip: the first loading scene's watcher is gone with its scene;
    // the new one and the listener without an owner hear this load once each.
    ASSERT_TRUE(screen.LoadScene("Menu", "LoadScreen"));
    FramesUntil([&] { return screen.isReady(); });
    ASSERT_TRUE(screen.isReady());
    // One call from the first trip plus one from the new watcher makes 2; a first watcher that was
    // still listening would make it 3.
    EXPECT_EQ(watcherCalls, 2);
    EXPECT_EQ(plainCalls, 2);
    // The two left are the listener without an owner and the second loading scene's watcher.
    EXPECT_EQ(screen.onSceneReady.size(), 2u);
    screen.Activate();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(LoadingScreenTest, ProgressFollowsTheTargetsLoad) {
    releaseHeavy = false;
    LoadingScreen& screen = LoadingScreen::Instance();
    ASSERT_TRUE(screen.LoadScene("Heavy", "LoadScreen"));
    engine.Frame(1 / 60.f);
    ASSERT_EQ(Active(), "LoadScreen");

    // The report arrives from the worker at no fixed frame, so the test waits for any progress.
    // The value then stays at 0.45, because prepare is blocked.
    FramesUntil([&] { return screen.progress() > 0; });
    EXPECT_NEAR(screen.progress(), 0.45f, 1e-5f);
    // While prepare is held, further frames must neither make the load ready nor raise the event.
    engine.RunFrames(5);
    EXPECT_FALSE(screen.isReady());
    EXPECT_EQ(watcherCalls, 0);

    releaseHeavy = true;
    FramesUntil([&] { return screen.isReady(); });
    EXPECT_EQ(screen.progress(), 1.0f);
    EXPECT_EQ(watcherCalls, 1);
    screen.Activate();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Active(), "Heavy");
}

TEST_F(LoadingScreenTest, AutomaticActivationTakesOverWithoutTheEvent) {
    LoadingScreen& screen = LoadingScreen::Instance();
    // The third argument, false, turns off the wait for Activate, and the watcher in the loading
    // scene then hears no ready event.
    ASSERT_TRUE(screen.LoadScene("Target", "LoadScreen", false));
    FramesUntil([&] { return Active() == "Target"; });
    EXPECT_EQ(Active(), "Target");
    EXPECT_EQ(watcherCalls, 0);
    EXPECT_EQ(screen.state(), LoadingScreen::State::Idle);
}

TEST_F(LoadingScreenTest, ActivatingEarlyTakesOverOnceReady) {
    releaseHeavy = false;
    LoadingScreen& screen = LoadingScreen::Instance();
    ASSERT_TRUE(screen.LoadScene("Heavy", "LoadScreen"));
    engine.Frame(1 / 60.f);
    // Heavy is still held in prepare at this point. The early request is remembered, not dropped:
    // the loading scene stays for now, and the target takes over later without a second call.
    screen.Activate();
    engine.RunFrames(5);
    EXPECT_EQ(Active(), "LoadScreen");
    releaseHeavy = true;
    FramesUntil([&] { return Active() == "Heavy"; });
    EXPECT_EQ(Active(), "Heavy");
}

TEST_F(LoadingScreenTest, NamesNotInTheSceneListFailClearly) {
    struct Case {
        const char* target;
        const char* loading;
        const char* missing;
    };
    // Each case leaves out one of the two names. The first error names the requested target both
    // times, while the second names the scene that is really missing. The active scene stays Menu
    // in both cases, so a missing target is found before the loading scene is opened.
    for (const Case& c :
         {Case{"Nowhere", "LoadScreen", "Nowhere"}, Case{"Target", "NoLoadScreen", "NoLoadScreen"}}) {
        LoadingScreen& screen = LoadingScreen::Instance();
        LogCapture log;
        EXPECT_FALSE(screen.LoadScene(c.target, c.loading));
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, std::string("SERVICES: loading screen cannot load '") + c.target));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("no scene '") + c.missing + "'"));
        EXPECT_EQ(screen.state(), LoadingScreen::State::Failed);
        engine.RunFrames(5);
        EXPECT_EQ(Active(), "Menu");
        EXPECT_EQ(screen.progress(), 0.0f);
        EXPECT_FALSE(screen.isReady());
    }
    // A failed load does not block the next one.
    EXPECT_TRUE(LoadingScreen::Instance().LoadScene("Target", "LoadScreen", false));
    FramesUntil([&] { return Active() == "Target"; });
    EXPECT_EQ(Active(), "Target");
}

TEST_F(LoadingScreenTest, ABusyLoadingScreenRefusesASecondLoad) {
    LoadingScreen& screen = LoadingScreen::Instance();
    LogCapture log;
    screen.Activate();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no loaded scene to activate"));

    ASSERT_TRUE(screen.LoadScene("Target", "LoadScreen"));
    // A second load is refused both right after the first request and once the target is ready and
    // waiting. The refusal must leave the first load alone, so targetScene is still "Target" and
    // activation goes there.
    EXPECT_FALSE(screen.LoadScene("Heavy", "LoadScreen"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "busy loading 'Target'"));
    FramesUntil([&] { return screen.isReady(); });
    EXPECT_FALSE(screen.LoadScene("Heavy", "LoadScreen"));
    EXPECT_EQ(screen.targetScene(), "Target");
    screen.Activate();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Active(), "Target");
}

}  // namespace
}  // namespace engine
