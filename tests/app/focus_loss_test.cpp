// Losing the window in a level opens the pause dialog and stops the level,
// but asks for no ad: only the pause button does. Outside a running level
// nothing changes.
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/services/services.h"
#include "fps/hooks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/enemies/enemy_hooks.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"

namespace ridgefire {
namespace {

// Each test puts a headless engine into a scene, runs frames until the level is in the wanted
// state, and then calls OnWindowFocusLost() directly. The outcome is read from the active state of
// the pause dialog, from engine::Time::timeScale and, for ads, from the show counts of the fake
// network. Much of this state is global, so the fixture resets it before a scene is opened and
// puts the time scale, hooks and log output back afterwards.
constexpr float kFrame = 1.0f / 60.0f;

class FocusLossTest : public testing::Test {
  protected:
    FocusLossTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        engine::Random::InitState(5);
        _Constants::ResetSessionState();
        _EventManager::ClearAll();
        engine::Services::UseHeadless(true);
        RegisterAllScenes();
        AddHeadlessSystems(engine);
        fakes.admob->newInterstitialsLoaded = true;  // an ad would be there to show
    }
    ~FocusLossTest() override {
        // This body runs before the members are destroyed, so the static ad objects are released
        // while the fake networks still exist.
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        fps::Hooks::Reset();
        EnemyHooks::Reset();
        engine::Time::timeScale = 1;
        engine::Log::SetStderr(true);
    }

    void Open(const std::string& scene) {
        ASSERT_TRUE(engine::SceneRegistry::SelectListFor(scene));
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        engine.RunFrames(2, kFrame);
    }
    // The first object with the name decides. A missing object counts as not shown, so
    // EXPECT_FALSE also holds when the dialog was never created.
    static bool Shown(const char* name) {
        engine::GameObject* g = nullptr;
        engine::GameObject::ForEachLoadedObject([&](engine::GameObject& o) {
            if (!g && o.name == name) g = &o;
        });
        return g && g->activeInHierarchy();
    }
    int InterstitialShows() const {
        int shows = 0;
        for (const auto& i : fakes.admob->interstitials) shows += i->showCount;
        return shows;
    }

    engine::LogCapture log;
    ads::FakeAdNetworks fakes;  // outlives the engine
    engine::Engine engine;
};

TEST_F(FocusLossTest, ALevelInPlayPausesWithoutAnAd) {
    Open("GamePlay");
    // The second test leaves this event out and finds the level stopped at time scale 0 after its
    // 100 frames.
    _EventManager::OK.Invoke();
    engine.RunFrames(30, kFrame);
    ASSERT_EQ(engine::Time::timeScale, 1.0f);
    ASSERT_FALSE(Shown("GamePausedDialogue"));

    OnWindowFocusLost();
    EXPECT_TRUE(Shown("GamePausedDialogue"));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(InterstitialShows(), 0) << "an alt-tab showed an ad";

    // The pause button, by contrast, asks for its interstitial.
    _EventManager::Resume.Invoke();
    ASSERT_EQ(engine::Time::timeScale, 1.0f);
    _EventManager::GamePaused.Invoke();
    // The count is cumulative: it was 0 after the focus loss, so this 1 belongs to the GamePaused
    // event alone.
    EXPECT_EQ(InterstitialShows(), 1);
}

TEST_F(FocusLossTest, OutsideARunningLevelNothingChanges) {
    Open("MainMenu");
    const float before = engine::Time::timeScale;
    OnWindowFocusLost();
    EXPECT_EQ(engine::Time::timeScale, before);

    Open("GamePlay");
    engine.RunFrames(100, kFrame);  // the objective dialog has stopped the level
    ASSERT_EQ(engine::Time::timeScale, 0.0f);
    OnWindowFocusLost();
    EXPECT_FALSE(Shown("GamePausedDialogue")) << "the objective dialog is not covered by the pause dialog";
}

}  // namespace
}  // namespace ridgefire
