// The small level the level tests play: the dialogs on "UIManagers" with
// their controller and jingle source, a main camera with its listener, an ad
// manager over the network doubles, the level set-up with ten start points and
// enemy groups, the timer with its panel, and the scenes the dialogs leave for.
// A test changes what it needs in `def` before loading.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/image_store.h"
#include "engine/services/headless_service_backend.h"
#include "engine/services/services.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/level/game_controller.h"
#include "game/level/game_ui_manager.h"
#include "game/level/heli_way_points_receiver.h"
#include "game/level/hud_handles.h"
#include "game/level/level_steps.h"
#include "game/level/text_pulse.h"
#include "game/level/time_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/game_ui_controller.h"

namespace level_test {

// The constructor registers and activates the scenes under this name and the destructor removes
// them by it.
inline constexpr const char* kSceneList = "level-tests";
/// Exact in binary, so that waits of whole and half seconds land on frame boundaries.
inline constexpr float kFrame = 1.0f / 64.0f;
// BuildLevel() gives this to the ad manager, so a test can name the link it expects.
inline constexpr const char* kRateLink = "https://ridgefire.example/rate";

/// What the test level holds.
struct LevelDef {
    // Start points and enemy groups are counted separately, so a test can leave one list shorter
    // than the other.
    int startPoints = 10;
    int enemyGroups = 10;
    // BuildLevel() caps this at the 6 pictures the constructor makes.
    int warningSprites = 6;
    int crossPromos = 3;
    // When false, `LevelObjects::rateUs` stays null.
    bool rateUsDialogue = true;
    float levelTime = 95;  // the designer's limit, used past level 10
};

/// Stands in for the helicopter's flight: remembers the way points it was given.
class FakeHeliFlight : public engine::Behaviour, public HeliWayPointsReceiver {
  public:
    // Keeps the latest way points and counts the calls, so a test can tell one delivery from a
    // repeated one.
    void SetWayPoints(engine::Transform* wayPoints) override {
        received = wayPoints;
        ++calls;
    }
    engine::Ref<engine::Transform> received;
    int calls = 0;
};

/// Counts the invocations of one bus action, optionally looking at the world as each comes.
class ActionProbe {
  public:
    // Subscribed from here to the destructor, so the action must outlive the probe.
    explicit ActionProbe(GameAction& action) : action_(action) {
        action_.Subscribe(this, &ActionProbe::Fire);
    }
    ~ActionProbe() { action_.Unsubscribe(this, &ActionProbe::Fire); }
    // The action's entry names this very object, and a copy would have no entry of its own yet
    // would unsubscribe in its destructor.
    ActionProbe(const ActionProbe&) = delete;
    ActionProbe& operator=(const ActionProbe&) = delete;

    void Fire() {
        // Raised before the callback, so an `onFire` that reads `count` sees the current
        // invocation included. With no callback set the probe just counts.
        ++count;
        if (onFire) onFire();
    }
    int count = 0;
    std::function<void()> onFire;

  private:
    GameAction& action_;
};

/// What the latest build of the level made (rebuilt at every load of a level scene).
struct LevelObjects {
    HudHandles widgets;  ///< the dialogs and read-outs the level steps were given
    _GameUIManager* dialogs = nullptr;
    _GameUIController* buttons = nullptr;
    GameController* setup = nullptr;
    TimeManager* timer = nullptr;
    engine::GameObject* timerPanel = nullptr;
    TextPulse* pulse = nullptr;
    engine::AudioSource* jingles = nullptr;  // on UIManagers: the manager's own source
    engine::AudioSource* click = nullptr;
    engine::AudioSource* ambience = nullptr;  // some other sound of the level
    engine::AudioListener* listener = nullptr;
    engine::GameObject* player = nullptr;
    std::vector<engine::Transform*> starts;
    std::vector<engine::GameObject*> groups;
    engine::Transform* heliWayPoints = nullptr;
};

class LevelSceneTest : public testing::Test {
  protected:
    LevelSceneTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        // Session values and bus subscriptions are static, so without these resets one test's
        // leftovers would reach the next.
        _Constants::ResetSessionState();
        _EventManager::ClearAll();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(7);
        auto recorder = std::make_unique<engine::HeadlessServiceBackend>();
        // The plain pointer is taken before the move, which leaves `recorder` empty. Ownership
        // goes to the services, so `links` is good only until the destructor installs null.
        links = recorder.get();
        engine::Services::Install(std::move(recorder));
        auto audioSystem = std::make_unique<engine::AudioSystem>();
        // An unchecked cast: it relies on a new AudioSystem starting with the null backend. Like
        // `links`, it must be taken before the system is moved into the engine.
        sound = static_cast<engine::NullAudioBackend*>(&audioSystem->backend());
        engine.AddSystem(std::move(audioSystem));

        clickClip = Clip("click");
        completeClip = Clip("complete");
        failClip = Clip("fail");
        contractClip = Clip("contract");
        // Made once here, so every reload shows the same sprites. The count of 6 must match the
        // cap in BuildLevel(), which would otherwise copy past the end of this vector.
        for (int i = 0; i < 6; ++i)
            warningPictures.push_back(engine::ImageStore::WholeSprite(engine::ImageStore::Solid(
                "level-test-warning-" + std::to_string(i), 4, 4, engine::Color::White())));

        // Both level scenes share one builder, so they differ in name only. The lambda holds
        // `this`, which is why the list has to be removed before the fixture goes.
        for (const char* scene : {"GamePlay", "GamePlayMars"})
            engine::SceneRegistry::Register(
                kSceneList, scene, {nullptr, [this](const std::shared_ptr<void>&) { BuildLevel(); }});
        // Empty scenes, there so that leaving the level has somewhere to load; ActiveScene() then
        // tells which one was chosen.
        for (const char* scene : {"MainMenu", "LevelSelection"})
            engine::SceneRegistry::Register(kSceneList, scene,
                                            {nullptr, [](const std::shared_ptr<void>&) {}});
        engine::SceneRegistry::SetActiveList(kSceneList);
    }

    ~LevelSceneTest() override {
        // These are static and would outlive the test. Members are destroyed after this body, so
        // the fake networks still exist while the ads are released.
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        engine::SceneRegistry::RemoveList(kSceneList);
        engine::Services::Install(nullptr);
        engine::Log::SetStderr(true);
    }

    static engine::AudioClipHandle Clip(const std::string& name) {
        // 800 equal samples at 8000 a second: a tenth of a second of sound.
        return engine::AudioClip::Create(name, 8000, 1, std::vector<float>(800, 0.1f));
    }

    /// Loads a level scene now; its components are awake, not yet started.
    void Load(const std::string& scene = "GamePlay") { ASSERT_TRUE(engine.LoadSceneNow(scene)); }
    /// Loads and runs the first frame (every Start has run).
    void StartLevel(const std::string& scene = "GamePlay") {
        Load(scene);
        Frames(1);
    }
    /// Starts the level and confirms the objective dialog: the level runs at time scale 1.
    void PlayLevel(const std::string& scene = "GamePlay") {
        StartLevel(scene);
        // Pressed after the first frame, when the level's components have started, and through the
        // same controller the dialog buttons use.
        level.buttons->OK();
    }
    // Steps are fixed at 1/64 s. RunFor(0.5f) is 32 steps, and RunFor(0.3f), being 19.2, runs 20.
    // The small amount RunFor() subtracts keeps a rounding error just above a whole number from
    // adding a frame.
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    /// Runs frames that together make `seconds` of real time (whole frames, rounded up).
    void RunFor(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-4f))); }

    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    /// Objects named `name` in the loaded scenes (one whose delayed destroy is still pending counts).
    static int CountObjects(const std::string& name) {
        int n = 0;
        engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) {
            if (g.name == name) ++n;
        });
        return n;
    }
    /// Times a clip of this name was started on the source of this name.
    int Plays(const std::string& clip, const std::string& source, bool audibleOnly = false) const {
        int n = 0;
        // A start recorded at volume 0 still counts unless `audibleOnly` is set, so a test can
        // tell a silent play from none.
        for (const engine::AudioRecord& r : sound->records())
            if (r.clip == clip && r.source == source && (!audibleOnly || r.volume > 0)) ++n;
        return n;
    }
    /// Every audio source of the level muted (true) or every one unmuted (false).
    bool AllMuted(bool muted) const {
        // One source that differs is enough for false, so with a mixed state both AllMuted(true)
        // and AllMuted(false) fail.
        for (engine::AudioSource* s : {level.jingles, level.click, level.ambience})
            if (s->mute != muted) return false;
        return true;
    }
    // Reads each object's own flag and ignores its parents; the pointers must not be null.
    static int ShownCount(const std::vector<engine::GameObject*>& objects) {
        int n = 0;
        for (const engine::GameObject* g : objects) n += g->activeSelf() ? 1 : 0;
        return n;
    }

    static engine::Text* MakeLabel(const std::string& name, engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, parent)
            ->AddComponent<engine::Text>();
    }
    static engine::GameObject* MakeDialog(const std::string& name, engine::Transform* parent) {
        engine::GameObject* g = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        // Made hidden, so a dialog found active later was opened by the level's own code.
        g->SetActive(false);
        return g;
    }

    void BuildLevel() {
        using engine::GameObject;
        level = LevelObjects{};

        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        level.listener = camera->AddComponent<engine::AudioListener>();
        level.listener->SetEnabled(false);  // the level's first unmute switches it on

        GameObject* ambience = GameObject::Create("Ambience");
        level.ambience = ambience->AddComponent<engine::AudioSource>();
        level.ambience->playOnAwake = false;

        auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->AppAndroidId = "app-id";
        ads->InterstitialAndroidId = "interstitial-id";
        ads->UnityAd_AndroidId = "video-id";
        ads->rateUsLink = kRateLink;

        engine::Transform* canvas = &GameObject::CreateWith<engine::RectTransform>("Canvas")->transform();
        level.widgets.canvas = static_cast<engine::RectTransform*>(canvas);
        level.widgets.root = level.widgets.canvas;
        level.widgets.paused = MakeDialog("PauseDialog", canvas);
        level.widgets.failed = MakeDialog("FailedDialog", canvas);
        level.widgets.completed = MakeDialog("CompletedDialog", canvas);
        level.widgets.gunWarning = MakeDialog("GunWarning", canvas);
        level.widgets.objective = MakeDialog("ObjectiveDialog", canvas);
        level.widgets.timeUp = MakeDialog("TimeUpDialog", canvas);
        level.widgets.alert = MakeDialog("AnimalAlert", canvas);
        if (def.rateUsDialogue) level.widgets.rateUs = MakeDialog("RateUsDialog", canvas);
        for (int i = 0; i < def.crossPromos; ++i)
            level.widgets.crossPromos.push_back(MakeDialog("CrossPromo" + std::to_string(i), canvas));
        level.widgets.gunWarningImage = GameObject::CreateWith<engine::RectTransform>(
                                            "WarningPicture", &level.widgets.gunWarning->transform())
                                            ->AddComponent<engine::Image>();
        level.widgets.killText = MakeLabel("KillsText", canvas);
        level.widgets.targetText = MakeLabel("TargetText", canvas);
        level.widgets.objectiveTime = MakeLabel("ObjectiveTime", &level.widgets.objective->transform());
        level.widgets.damageCashText = MakeLabel("DamageCash", canvas);
        level.timerPanel = GameObject::CreateWith<engine::RectTransform>("TimerPanel", canvas);
        level.widgets.timerText = MakeLabel("TimerText", &level.timerPanel->transform());

        // The level's own steps wire the widgets, as in a level scene.
        DialogsStepSheet dialogSheet;
        dialogSheet.buttonSound = clickClip;
        dialogSheet.headShotEffect =
            engine::Template("HeadShotEffect", [] { return GameObject::Create("HeadShotEffect"); });
        dialogSheet.warningGunSprites.assign(
            warningPictures.begin(), warningPictures.begin() + std::min<size_t>(def.warningSprites, 6));
        dialogSheet.levelComplete = completeClip;
        dialogSheet.levelFail = failClip;
        dialogSheet.contractAssign = contractClip;
        const LevelDialogs dialogs = LevelSteps::AddDialogs(level.widgets, dialogSheet);
        level.jingles = dialogs.jingles;
        level.click = dialogs.click;
        level.dialogs = dialogs.manager;
        level.buttons = dialogs.buttons;

        level.player = GameObject::Create("Player");
        level.player->tag = "Player";
        GameObject* starts = GameObject::Create("StartPoints");
        for (int i = 0; i < def.startPoints; ++i) {
            GameObject* p = GameObject::Create("Start" + std::to_string(i + 1), &starts->transform());
            p->transform().SetPosition({10.0f * static_cast<float>(i + 1), 0, -3.0f});
            p->transform().SetEulerAngles({0, 15.0f * static_cast<float>(i + 1), 0});
            level.starts.push_back(&p->transform());
        }
        GameObject* enemies = GameObject::Create("Enemies");
        for (int i = 0; i < def.enemyGroups; ++i) {
            GameObject* g =
                GameObject::Create("Level" + std::to_string(i + 1) + "Enemies", &enemies->transform());
            g->SetActive(false);
            level.groups.push_back(g);
        }
        level.heliWayPoints = &GameObject::Create("HeliWayPoints")->transform();

        RulesStepSheet rules;
        rules.helicopter = engine::Template("Helicopter", [] {
            GameObject* heli = GameObject::Create("Helicopter");
            GameObject::Create("Body", &heli->transform())->AddComponent<FakeHeliFlight>();
            return heli;
        });
        rules.helicopterWayPoints = level.heliWayPoints;
        rules.playerPositions = level.starts;
        rules.enemyGroups = level.groups;
        rules.player = level.player;
        rules.cashRewardEffect = engine::Template("CashEffect", [] {
            GameObject* effect = GameObject::CreateWith<engine::RectTransform>("CashEffect");
            MakeLabel("Amount", &effect->transform());
            return effect;
        });
        rules.levelTime = def.levelTime;
        const LevelRules made = LevelSteps::AddRules(level.widgets, rules);
        level.setup = made.setup;
        level.timer = made.timer;
        level.pulse = level.widgets.timerText->GetComponent<TextPulse>();
    }

    // Read during a load, so a change takes effect at the next one.
    LevelDef def;
    // Plain pointers that own nothing. Loading MainMenu or LevelSelection does not reset them, so
    // they are meaningful only while the level they came from is loaded.
    LevelObjects level;
    engine::LogCapture log;
    ads::FakeAdNetworks fakes;  // before the engine: its teardown detaches the ad manager's handlers
    engine::HeadlessServiceBackend* links = nullptr;
    engine::NullAudioBackend* sound = nullptr;
    engine::AudioClipHandle clickClip, completeClip, failClip, contractClip;
    std::vector<engine::Sprite> warningPictures;
    // Declared last and so destroyed first, while the log, the fakes and the pictures still exist.
    // Keep it below them.
    engine::Engine engine;
};

}  // namespace level_test
