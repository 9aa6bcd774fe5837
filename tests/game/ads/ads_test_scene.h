// The small world the ad tests run in: the network doubles, a headless link
// recorder, a fresh in-memory store, and a test scene list whose scenes
// ("MainMenu", "LevelSelection", "GamePlay", "Main_Menu", "Empty") each hold
// one ad manager with the designer values of `def` (none in "Empty").
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/prefs/prefs.h"
#include "engine/services/headless_service_backend.h"
#include "engine/services/services.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"

namespace ads_test {

inline constexpr const char* kSceneList = "ads-tests";

/// The designer values the test scenes give their ad manager.
struct ManagerDef {
    std::string AppAndroidId = "app-id";
    std::string BannerAndroidId = "banner-id";
    std::string InterstitialAndroidId = "interstitial-id";
    std::string UnityAd_AndroidId = "video-game-id";
    std::string applovinAndroidKey;
    std::string rateUsLink = "https://ridgefire.example/rate";
    std::string moreAppsLink = "https://ridgefire.example/games";
    std::string privacyPolicyLink = "https://ridgefire.example/privacy";
};

/// Every int in the store, by key (strings as their text length is not needed here).
inline std::map<std::string, int> StoreInts() {
    std::map<std::string, int> out;
    for (const engine::PrefsEntry& e : engine::Prefs::Store().Entries())
        if (e.kind == engine::PrefsKind::Int) out[e.key] = e.intValue;
    return out;
}

class AdsSceneTest : public testing::Test {
  protected:
    AdsSceneTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        auto recorder = std::make_unique<engine::HeadlessServiceBackend>();
        links = recorder.get();
        engine::Services::Install(std::move(recorder));
        for (const char* scene : {"MainMenu", "LevelSelection", "GamePlay", "Main_Menu"})
            engine::SceneRegistry::Register(
                kSceneList, scene, {nullptr, [this](const std::shared_ptr<void>&) { BuildManager(); }});
        engine::SceneRegistry::Register(kSceneList, "Empty", {nullptr, [](const std::shared_ptr<void>&) {}});
        engine::SceneRegistry::SetActiveList(kSceneList);
    }
    ~AdsSceneTest() override {
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        engine::SceneRegistry::RemoveList(kSceneList);
        engine::Services::Install(nullptr);
        engine::Log::SetStderr(true);
    }

    /// Loads `scene` now; the manager of the scene (awake, not yet started), or null for "Empty".
    AdsManager* Load(const std::string& scene) {
        EXPECT_TRUE(engine.LoadSceneNow(scene));
        return AdsManager::instance.get();
    }
    /// Loads `scene` and runs one frame, so the manager's start (InitAllAds) has run.
    AdsManager* Start(const std::string& scene) {
        AdsManager* m = Load(scene);
        engine.Frame(1.0f / 60.0f);
        return m;
    }

    void BuildManager() {
        auto* m = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        m->AppAndroidId = def.AppAndroidId;
        m->BannerAndroidId = def.BannerAndroidId;
        m->InterstitialAndroidId = def.InterstitialAndroidId;
        m->UnityAd_AndroidId = def.UnityAd_AndroidId;
        m->applovinAndroidKey = def.applovinAndroidKey;
        m->rateUsLink = def.rateUsLink;
        m->moreAppsLink = def.moreAppsLink;
        m->privacyPolicyLink = def.privacyPolicyLink;
    }

    ManagerDef def;
    engine::LogCapture log;
    ads::FakeAdNetworks fakes;  // outlives the engine: its teardown detaches the manager's handlers
    engine::HeadlessServiceBackend* links = nullptr;
    engine::Engine engine;
};

}  // namespace ads_test
