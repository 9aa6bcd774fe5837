// What every test that builds the game's real scenes headless starts from: the
// log captured and kept off stderr, no preferences on disk, headless services,
// fixed randomness, fresh session statics, events and hooks, the scripted ad
// networks, the game's scenes registered and the list of the first scene
// picked; and the look-ups those tests share. Ending it drops the ad views a
// scene made and clears the hooks again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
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

class GameScenesSetup {
  protected:
    /// Randomness from `seed`; the scene list holding `startScene` is active.
    GameScenesSetup(uint32_t seed, const char* startScene) {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        engine::Services::UseHeadless(true);
        engine::Random::InitState(seed);
        _Constants::ResetSessionState();
        _EventManager::ClearAll();
        fps::Hooks::Reset();
        EnemyHooks::Reset();
        scenes::RegisterGameScenes();
        engine::SceneRegistry::SelectListFor(startScene);
    }
    ~GameScenesSetup() {
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        fps::Hooks::Reset();
        EnemyHooks::Reset();
        engine::Log::SetStderr(true);
    }
    GameScenesSetup(const GameScenesSetup&) = delete;
    GameScenesSetup& operator=(const GameScenesSetup&) = delete;

    /// The first loaded object of exactly this name, or null.
    static engine::GameObject* Named(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) {
            if (!found && g.name == name) found = &g;
        });
        return found;
    }
    /// The player's body.
    static engine::GameObject* Body() { return engine::GameObject::FindWithTag("Player"); }
    /// The errors `log` caught, in order.
    static std::vector<std::string> Errors(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    engine::LogCapture log;
    ads::FakeAdNetworks fakes;  // outlives the engine: its teardown detaches the ad manager's handlers
    engine::Engine engine;
};
