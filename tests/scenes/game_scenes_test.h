// A fixture for tests that build the game's real scenes headless, as the game
// registers them: the session statics, the hooks and the ad manager's statics
// are fresh for each test, the ad networks are the scripted ones, and the log
// is captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/prefs/prefs.h"
#include "engine/services/services.h"
#include "fps/hooks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/enemies/enemy_hooks.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "scenes/scene_lists.h"

/// `Base` is testing::Test or a testing::TestWithParam<...>. The scene list of
/// the first front end is selected; a test may select another.
template <typename Base = testing::Test>
class GameScenesTest : public Base {
  protected:
    explicit GameScenesTest(uint32_t seed = 3) {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        engine::Services::UseHeadless(true);
        engine::Random::InitState(seed);
        _Constants::ResetSessionState();
        _EventManager::ClearAll();
        fps::Hooks::Reset();
        EnemyHooks::Reset();
        scenes::RegisterGameScenes();
        engine::SceneRegistry::SelectListFor("MainMenu");
    }
    ~GameScenesTest() override {
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        fps::Hooks::Reset();
        EnemyHooks::Reset();
        engine::Log::SetStderr(true);
    }

    engine::LogCapture log;
    ads::FakeAdNetworks fakes;  // outlives the engine: its teardown detaches the ad manager's handlers
    engine::Engine engine;
};
