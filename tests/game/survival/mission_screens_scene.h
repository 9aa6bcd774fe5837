// The small play scene the mission-screen tests run: the twin's dialogs, the
// summary row, the gameplay buttons, the hint and the loading overlay as plain
// objects, the mission scene's look roots and level objects, a level handler
// with its objective, an ad manager over the network doubles, the "Button1"
// sound, and the scenes the screens leave for.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_settings.h"
#include "engine/services/headless_service_backend.h"
#include "engine/services/loading_screen.h"
#include "engine/services/services.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/level/level_handler.h"
#include "game/survival/survival_ui_controller.h"
#include "game/survival/ui_custom.h"

namespace mission_test {

// Gives the mission-screen tests a running engine with recording doubles for ads, services and
// audio, and play scenes built in code. The constructor registers both play scenes with Build as
// their loader, so a test sets its preferences or survivalLevel first and then calls StartScene,
// which fills `o` with the new objects. The test drives the screen through `o`, moves time on with
// Frames or RunFor, and reads the outcome from objects, sounds, log and ad calls. Loading a play
// scene again runs Build again and replaces the pointers in `o`.
inline constexpr const char* kSceneList = "mission-tests";
inline constexpr float kFrame = 1.0f / 64.0f;  // exact in binary: whole seconds land on frames
inline constexpr const char* kObjective = "Clear the ridge of every sentry.";
// The highest level number, not the number of objects: Build makes levels 0 to 25, which is 26
// objects, so that a level number is also its index.
inline constexpr int kLevelCount = 25;

/// The objects of the latest build of the play scene.
struct ScreenObjects {
    // The built scene's screen through the shared base type, so that common tests need not know
    // which twin they run.
    MissionScreens* screens = nullptr;
    UI_Custom* mission = nullptr;              // null in the survival scene
    SurvivalUIController* survival = nullptr;  // null in the mission scene
    LevelHandler* handler = nullptr;           // the mission scene's
    // The skip button is made only in the survival scene, and battle, snow and snowFall only in
    // the mission scene; they stay null in the other. The rest exist in both.
    engine::GameObject *gpButtons = nullptr, *objective = nullptr, *complete = nullptr, *failed = nullptr,
                       *pause = nullptr, *loading = nullptr, *rate = nullptr, *hint = nullptr,
                       *skip = nullptr, *summaryRow = nullptr, *battle = nullptr, *snow = nullptr,
                       *snowFall = nullptr;
    engine::Text *objectiveText = nullptr, *timeText = nullptr, *cashText = nullptr, *rewardText = nullptr;
    // Stays empty in the survival scene, which has no level objects.
    std::vector<engine::GameObject*> levels;  // index = level number, entry 0 included
};

class MissionScreensTest : public testing::Test {
  protected:
    MissionScreensTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        // The time scale and the two flags below are static, so a value left by an earlier test
        // would carry over into this one.
        engine::Time::timeScale = 1;
        UI_Custom::ifLevelComplete = false;
        SurvivalUIController::ifLevelComplete = false;
        auto recorder = std::make_unique<engine::HeadlessServiceBackend>();
        // Taken before the recorder is handed to Services, as the unique_ptr is empty after the
        // move.
        links = recorder.get();
        engine::Services::Install(std::move(recorder));
        auto audioSystem = std::make_unique<engine::AudioSystem>();
        // The cast relies on a new AudioSystem starting with the null backend. The pointer is
        // taken before the system moves into the engine.
        sound = static_cast<engine::NullAudioBackend*>(&audioSystem->backend());
        engine.AddSystem(std::move(audioSystem));
        // ButtonSounds finds plays by the clip's name, "button1", so the two have to stay the
        // same.
        engine::SoundManager::Register(
            MissionScreens::kButtonSound,
            engine::AudioClip::Create("button1", 8000, 1, std::vector<float>(80, 0.1f)));

        // The callback captures this fixture, so the list has to be removed in the destructor; a
        // later load would otherwise call into an object that is gone.
        engine::SceneRegistry::Register(kSceneList, "GamePlay",
                                        {nullptr, [this](const std::shared_ptr<void>&) { Build(false); }});
        engine::SceneRegistry::Register(kSceneList, "SurvivalMode",
                                        {nullptr, [this](const std::shared_ptr<void>&) { Build(true); }});
        // Empty scenes, there so that the ways out have a registered target to load.
        for (const char* scene : {"Main_Menu", "LoadScreen"})
            engine::SceneRegistry::Register(kSceneList, scene,
                                            {nullptr, [](const std::shared_ptr<void>&) {}});
        engine::SceneRegistry::SetActiveList(kSceneList);
    }

    ~MissionScreensTest() override {
        // Banner and interstitial are static and would outlive the ad doubles, which are members
        // and are destroyed only after this body has run.
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        engine::SoundManager::Clear();
        engine::RenderSettings::Reset();
        engine::SceneRegistry::RemoveList(kSceneList);
        engine::Services::Install(nullptr);
        engine::Log::SetStderr(true);
    }

    /// Loads the scene and runs its first frame: every Start has run.
    void StartScene(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        Frames(1);
    }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    // Rounds up to whole frames so that a wait is not cut short: 0.9 s is 57.6 frames and runs 58.
    // The 1e-4 taken off first keeps a tiny rounding error above a whole number from adding a
    // frame, so 2 s stays at 128.
    void RunFor(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-4f))); }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    // Counts all recorded plays of the clip, not those since the last call: a pause followed by a
    // resume gives 2.
    int ButtonSounds() const {
        int n = 0;
        for (const engine::AudioRecord& r : sound->records()) n += r.clip == "button1" ? 1 : 0;
        return n;
    }
    /// Whether the analytics event `name` was recorded (the test run has no analytics file: it is logged).
    bool Sent(const std::string& name) const { return log.Contains("\"name\":\"" + name + "\""); }
    // A running total of the readiness queries for "video", including any made while the scene
    // started, so a test compares the values before and after a step.
    int VideoAdsAsked() const {
        int n = 0;
        for (const std::string& c : fakes.calls()) n += c == "Video.IsReady(video)" ? 1 : 0;
        return n;
    }
    // Reads 200 when no cash was ever stored.
    static int Cash() { return engine::Prefs::GetInt("TotalCash", 200); }

    // For objects the screens turn on themselves: one found active later was shown by the screen
    // or by the test.
    static engine::GameObject* Hidden(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* g = engine::GameObject::Create(name, parent);
        g->SetActive(false);
        return g;
    }
    static engine::Text* Label(const std::string& name, engine::Transform* parent) {
        return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
    }

    // Runs while the scene loads, so the fields set here are in place before the first frame, in
    // which Start runs.
    void Build(bool survivalScene) {
        using engine::GameObject;
        // Without this a reload would append another 26 levels, and pointers from the other play
        // scene would stay set.
        o = ScreenObjects{};
        auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->AppAndroidId = "app-id";
        ads->InterstitialAndroidId = "interstitial-id";
        ads->UnityAd_AndroidId = "video-id";
        ads->rateUsLink = "https://ridgefire.example/rate";

        GameObject* canvas = GameObject::Create("Canvas");
        engine::Transform* c = &canvas->transform();
        o.gpButtons = GameObject::Create("GP_Buttons", c);
        o.objective = Hidden("ObjectiveDailoug", c);
        GameObject* panel = GameObject::Create("Panel", &o.objective->transform());
        // Takes the panel's first child slot, so that the objective text is the second. No field
        // hands that label to the screen, which finds it by position, so the order of these two
        // lines matters.
        Label("Title", &panel->transform());
        o.objectiveText = Label("ObjectiveText", &panel->transform());
        o.complete = Hidden("LevelComplete", c);
        o.failed = Hidden("LevelFailed", c);
        o.pause = Hidden("PauseDailoug", c);
        o.loading = Hidden("LoadingScreen", c);
        o.rate = Hidden("rateDailoug", c);
        o.hint = Hidden("hintText", c);
        o.summaryRow = Hidden("Summary", c);
        o.timeText = Label("TotalTimeTxt", &o.summaryRow->transform());
        o.cashText = Label("TotalCashTxt", &o.summaryRow->transform());
        o.rewardText = Label("TotalRewardTxt", &o.summaryRow->transform());

        GameObject* controller = GameObject::Create("UI_Custom");
        if (survivalScene) {
            o.skip = Hidden("SkipBtn", c);
            o.survival = controller->AddComponent<SurvivalUIController>();
            o.survival->SkipBtn = o.skip;
            // Copied while the scene is built, so a test has to set survivalLevel before
            // StartScene.
            o.survival->selectedLevelPrefs = survivalLevel;
            o.screens = o.survival;
        } else {
            o.battle = GameObject::Create("BattleModeLevel");
            o.snow = Hidden("SnowModeLevel");
            o.snowFall = Hidden("SnowParticle");
            GameObject* levelsRoot = GameObject::Create("Levels");
            for (int n = 0; n <= kLevelCount; ++n) {
                GameObject* level = GameObject::Create("Level" + std::to_string(n), &levelsRoot->transform());
                o.levels.push_back(level);
            }
            GameObject* spawn = GameObject::Create("Spawn");
            // Away from the origin, so a player placed here can be told from one that was never
            // moved.
            spawn->transform().SetPosition({4, 0, 9});
            GameObject* player = GameObject::Create("Player");
            o.handler = GameObject::Create("LevelHandler")->AddComponent<LevelHandler>();
            o.handler->PlayerSpawnPosition = &spawn->transform();
            o.handler->Player = player;
            o.handler->objectiveText = kObjective;
            o.handler->totalEnemies = 3;

            o.mission = controller->AddComponent<UI_Custom>();
            o.mission->BattleModeLevel = o.battle;
            o.mission->SnowModeLevel = o.snow;
            o.mission->SnowParticle = o.snowFall;
            o.mission->BattleModeSkybox = engine::MakeMaterial("BattleSky");
            o.mission->SnowModeSkybox = engine::MakeMaterial("SnowSky");
            for (GameObject* level : o.levels) o.mission->levels.emplace_back(level);
            o.screens = o.mission;
        }
        // The fields both twins share are filled once, through the base pointer, after either
        // branch has set it.
        MissionScreens* s = o.screens;
        s->GP_Buttons = o.gpButtons;
        s->ObjectiveDailoug = o.objective;
        s->LevelComplete = o.complete;
        s->LevelFailed = o.failed;
        s->PauseDailoug = o.pause;
        s->LoadingScreen = o.loading;
        s->rateDailoug = o.rate;
        s->hintText = o.hint;
        s->TotalTimeTxt = o.timeText;
        s->TotalCashTxt = o.cashText;
        s->TotalRewardTxt = o.rewardText;
    }

    int survivalLevel = 1;  // the survival scene's designer-set level number
    ScreenObjects o;
    engine::LogCapture log;
    ads::FakeAdNetworks fakes;  // before the engine: its teardown detaches the ad manager's handlers
    engine::HeadlessServiceBackend* links = nullptr;
    engine::NullAudioBackend* sound = nullptr;
    // The last member and so the first destroyed; `sound` points into a system the engine owns and
    // must not be used after it.
    engine::Engine engine;
};

}  // namespace mission_test
