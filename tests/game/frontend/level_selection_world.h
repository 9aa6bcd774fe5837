// The world the level-selection and loading tests run in: the real
// "LevelSelection" scene in a scene list of the tests' own, next to stand-ins
// for the level scenes (whose background preparation the test can hold at
// half way) and for "ModeSelection"; the ad network doubles, a fresh store and
// fresh session statics; taps and keys through the same dispatch a player uses.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"
#include "engine/prefs/prefs.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/loading_controller.h"
#include "game/state/constants.h"
#include "scenes/scene_lists.h"

namespace level_selection_test {

inline constexpr const char* kTestList = "level-selection-tests";
inline constexpr float kFrame = 1.0f / 60.0f;

/// While set, the stand-in level scenes stop part way through their preparation.
inline std::atomic<bool> holdLevelScenes{false};
/// How far they report having got while they are held (0..1).
inline std::atomic<float> levelSceneReport{0.5f};

/// The stand-in of a level scene: its preparation reports `levelSceneReport`,
/// waits while held, and its build makes one object named "level-scene-<name>".
inline engine::SceneDefinition StandInLevelScene(const std::string& name) {
    engine::SceneDefinition def;
    def.prepare = [](engine::LoadProgress& progress) -> std::shared_ptr<void> {
        progress.Report(levelSceneReport.load());
        // Bounded, so a test that fails while holding cannot hang the engine's teardown.
        for (int i = 0; i < 20000 && holdLevelScenes.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return nullptr;
    };
    def.build = [name](const std::shared_ptr<void>&) { engine::GameObject::Create("level-scene-" + name); };
    return def;
}

/// Every int in the store, by key.
inline std::map<std::string, int> StoreInts() {
    std::map<std::string, int> out;
    for (const engine::PrefsEntry& e : engine::Prefs::Store().Entries())
        if (e.kind == engine::PrefsKind::Int) out[e.key] = e.intValue;
    return out;
}

class LevelSelectionWorld : public testing::Test {
  protected:
    LevelSelectionWorld() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        _Constants::ResetSessionState();
        holdLevelScenes = false;
        levelSceneReport = 0.5f;
        scenes::RegisterGameScenes();
        const engine::SceneDefinition* real =
            engine::SceneRegistry::Find(scenes::kFirstFrontEnd, "LevelSelection");
        EXPECT_NE(real, nullptr) << "the first scene list has no LevelSelection";
        engine::SceneRegistry::RemoveList(kTestList);
        if (real) engine::SceneRegistry::Register(kTestList, "LevelSelection", *real);
        engine::SceneRegistry::Register(kTestList, "GamePlay", StandInLevelScene("GamePlay"));
        engine::SceneRegistry::Register(kTestList, "GamePlayMars", StandInLevelScene("GamePlayMars"));
        engine::SceneDefinition modes;
        modes.build = [](const std::shared_ptr<void>&) {
            engine::GameObject::Create("mode-selection-stand-in");
        };
        engine::SceneRegistry::Register(kTestList, "ModeSelection", modes);
        engine::SceneRegistry::SetActiveList(kTestList);
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        engine.AddSystem(std::make_unique<engine::UISystem>());
    }
    ~LevelSelectionWorld() override {
        holdLevelScenes = false;  // lets a held worker finish before the engine joins it
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        engine::SceneRegistry::RemoveList(kTestList);
        _Constants::ResetSessionState();
        engine::Log::SetStderr(true);
    }

    /// Opens level selection in `mode` with `level` chosen, and runs its first frame (its start).
    LevelSelection* Open(int mode, int level = 1) {
        _Constants::ModeSelected = mode;
        _Constants::level = level;
        EXPECT_TRUE(engine.LoadSceneNow("LevelSelection"));
        engine.Frame(kFrame);
        return Screen();
    }
    static LevelSelection* Screen() {
        engine::GameObject* managers = engine::GameObject::Find("UIManagers");
        return managers ? managers->GetComponent<LevelSelection>() : nullptr;
    }

    /// Runs one play-script line ("tap Play", "key Escape"); false, with the reason, when it fails.
    testing::AssertionResult Run(const std::string& line) {
        engine::ScriptParseError error;
        auto commands = engine::ParseScript(line, error);
        if (!commands)
            return testing::AssertionFailure() << "cannot parse '" << line << "': " << error.message;
        engine::ScriptRunner runner(engine, kFrame);
        if (!runner.Run(*commands)) return testing::AssertionFailure() << runner.failure();
        return testing::AssertionSuccess();
    }

    /// A touch down and up at the centre of the object called `name`, whatever lies on top there.
    void TouchCentreOf(const std::string& name) {
        engine::GameObject* g = Named(name);
        ASSERT_NE(g, nullptr) << name;
        const engine::Vector2 at =
            engine::UISystem::ScreenCenterOf(*static_cast<engine::RectTransform*>(&g->transform()));
        engine::InputQueue::TouchBegin(7, at);
        engine.Frame(kFrame);
        engine::InputQueue::TouchEnd(7, at);
        engine.Frame(kFrame);
    }

    /// The loaded object called `name`, active or not, or null.
    static engine::GameObject* Named(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) {
            if (!found && g.name == name) found = &g;
        });
        return found;
    }
    /// The object called `name` is there and active in the hierarchy.
    static bool Shown(const std::string& name) {
        engine::GameObject* g = Named(name);
        return g && g->activeInHierarchy();
    }
    /// The level numbers (1..10) whose object `prefix` + n is there and shown.
    static std::vector<int> ShownLevels(const std::string& prefix) {
        std::vector<int> out;
        for (int n = 1; n <= LevelCount; ++n)
            if (Shown(prefix + std::to_string(n))) out.push_back(n);
        return out;
    }
    static std::vector<int> Levels(int from, int to) {
        std::vector<int> out;
        for (int n = from; n <= to; ++n) out.push_back(n);
        return out;
    }

    /// Frames until `done` holds, at most `limit` of them, letting the worker run between them.
    template <typename F>
    bool FramesUntil(F done, int limit = 3000) {
        // At least `limit` frames; a load on its worker also gets real time (the
        // sanitizer build and a busy machine are slow), up to a minute.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; i < limit || (limit >= 100 && std::chrono::steady_clock::now() < deadline); ++i) {
            if (done()) return true;
            engine.Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    static constexpr int LevelCount = 10;

    engine::LogCapture log;
    ads::FakeAdNetworks fakes;  // before the engine: the ad manager's teardown still reaches it
    engine::Engine engine;
};

}  // namespace level_selection_test
