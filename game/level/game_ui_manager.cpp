// The level dialogs' rules: what each dialog shows, when game time stops and
// starts again, what a completed level pays and unlocks, when the rating
// dialog comes up, and which scene each way out loads.
#include "game/level/game_ui_manager.h"

#include <array>
#include <optional>

#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/services/application.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/pref_keys.h"

engine::Ref<_GameUIManager> _GameUIManager::instance;

namespace {

using engine::GameObject;
using engine::Log;
using engine::Prefs;
using engine::Ref;

struct Subscription {
    GameAction* action;
    void (_GameUIManager::*handler)();
};

// The bus actions the manager serves, in the order it subscribes (and unsubscribes).
const std::array<Subscription, 10>& Subscriptions() {
    static const std::array<Subscription, 10> table{{
        {&_EventManager::GamePaused, &_GameUIManager::GamePaused},
        {&_EventManager::GameFailed, &_GameUIManager::GameFailed},
        {&_EventManager::GameCompleted, &_GameUIManager::GameCompleted},
        {&_EventManager::Resume, &_GameUIManager::Resume},
        {&_EventManager::Restart, &_GameUIManager::Restart},
        {&_EventManager::Next, &_GameUIManager::Next},
        {&_EventManager::Home, &_GameUIManager::Home},
        {&_EventManager::OK, &_GameUIManager::OK},
        {&_EventManager::RateUs, &_GameUIManager::RateUs},
        {&_EventManager::AlertMessageShow, &_GameUIManager::AlertMessgaeShow},
    }};
    return table;
}

// What completing a level pays, by mode; the modes are tried in this order.
struct ModeReward {
    int mode;
    int coins;
};
constexpr std::array<ModeReward, 3> kRewards{{{2, 800}, {1, 800}, {0, 500}}};

// Levels 5 to 10 want sniper rifles 2 to 7.
constexpr int kFirstWarningLevel = 5;
constexpr int kLastWarningLevel = 10;
constexpr int kSniperOfFirstWarningLevel = 2;

constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kLevelSelectionScene = "LevelSelection";
constexpr const char* kMainCameraObject = "Main Camera";

// Shows or hides a dialog; an unset one is logged by the name of its field.
void SetShown(const Ref<GameObject>& object, bool shown, const char* field) {
    if (GameObject* g = object.get()) {
        g->SetActive(shown);
        return;
    }
    Log::Error("LEVEL: _GameUIManager has no {} to {}", field, shown ? "show" : "hide");
}

bool IsShown(const Ref<GameObject>& object) {
    const GameObject* g = object.get();
    return g && g->activeSelf();
}

void WithAds(void (AdsManager::*request)()) {
    // A scene without an ad manager simply shows no ad; the dialog goes on.
    if (AdsManager* ads = AdsManager::instance.get()) (ads->*request)();
}

std::vector<Ref<engine::AudioSource>> FindEverySource() {
    std::vector<Ref<engine::AudioSource>> out;
    for (engine::AudioSource* s : GameObject::FindObjectsOfType<engine::AudioSource>()) out.emplace_back(s);
    return out;
}

}  // namespace

void _GameUIManager::OnEnable() {
    instance = this;
    thisSource = GetComponent<engine::AudioSource>();
    if (!thisSource) Log::Error("LEVEL: '{}' has no audio source for the level jingles", name());
    for (const Subscription& s : Subscriptions()) s.action->Subscribe(this, s.handler);
}

void _GameUIManager::OnDisable() {
    for (const Subscription& s : Subscriptions()) s.action->Unsubscribe(this, s.handler);
}

void _GameUIManager::Start() {
    SetShown(objectiveDialogue, true, "objectiveDialogue");
    Invoke(&_GameUIManager::StopTime, kObjectiveFreezeDelay);
    _Constants::killCounter = 0;

    UnmuteAll();
    if (Prefs::GetInt(pref_keys::Sound.name, pref_keys::Sound.defaultValue) == 0) MuteAll();

    ShowGunWarning();
    PlayOnThisSource(ContractAssignClip, false);
}

void _GameUIManager::Update() {
    if (engine::Text* t = totalTargetAmountText.get()) t->text = fmt::format("{}", _Constants::totalEnemies);
    if (engine::Text* t = cashText.get())
        t->text = fmt::format("{}/{}", _Constants::killCounter, _Constants::totalEnemies);
}

void _GameUIManager::StopTime() {
    engine::Time::timeScale = 0;
}

void _GameUIManager::ShowGunWarning() {
    const int level = _Constants::level;
    if (level < kFirstWarningLevel || level > kLastWarningLevel) return;
    const std::string key =
        _Constants::GunOwnershipKey(GunType::Sniper, level - kFirstWarningLevel + kSniperOfFirstWarningLevel);
    if (Prefs::GetInt(key, pref_keys::GunOwnedDefault) != 0) return;

    SetShown(GunWarningPanel, true, "GunWarningPanel");
    const int picture = level - kFirstWarningLevel;
    if (picture >= static_cast<int>(WarningGunSprites.size())) {
        Log::Error("LEVEL: no gun warning picture for level {} (WarningGunSprites holds {})", level,
                   WarningGunSprites.size());
    } else if (engine::Image* image = GunWarningImage.get()) {
        image->sprite = WarningGunSprites[static_cast<size_t>(picture)];
    } else {
        Log::Error("LEVEL: _GameUIManager has no GunWarningImage for the gun warning");
    }
    engine::Time::timeScale = 0;
}

void _GameUIManager::OK() {
    PlayClick();
    SetShown(objectiveDialogue, false, "objectiveDialogue");
    CancelInvoke(&_GameUIManager::StopTime);
    engine::Time::timeScale = 1;
    // The gun warning keeps the level frozen until its own button.
    if (IsShown(GunWarningPanel)) engine::Time::timeScale = 0;
}

void _GameUIManager::WarningOK() {
    engine::Time::timeScale = 1;
    SetShown(GunWarningPanel, false, "GunWarningPanel");
}

void _GameUIManager::GamePaused() {
    PauseWithoutAd();
    // Asked for once the level has stopped: an ad gives back the time scale it
    // found when it closes, so the level stays paused behind the dialog.
    WithAds(&AdsManager::ShowAdMobInterstitial);
}

void _GameUIManager::PauseWithoutAd() {
    SetShown(GamePausedDialogue, true, "GamePausedDialogue");
    MuteAll();
    engine::Time::timeScale = 0;
}

void _GameUIManager::Resume() {
    SetShown(GamePausedDialogue, false, "GamePausedDialogue");
    if (Prefs::GetInt(pref_keys::Sound.name, pref_keys::Sound.defaultValue) == 1) UnmuteAll();
    PlayClick();
    engine::Time::timeScale = 1;
}

void _GameUIManager::GameFailed() {
    if (outcome_ == Outcome::Completed) {
        Log::Info("LEVEL: a failure raised after the level was completed is ignored");
        return;
    }
    outcome_ = Outcome::Failed;
    StartSequence(FailedSequence());
}

engine::Sequence _GameUIManager::FailedSequence() {
    co_await engine::WaitForSeconds(kFailedDelay);
    ShowOneCrossPromo();
    MuteAll();
    PlayOnThisSource(LevelFailClip, true);
    if (_Constants::timeUp)
        SetShown(timeUpDialogue, true, "timeUpDialogue");
    else
        SetShown(GameFailedDialogue, true, "GameFailedDialogue");
    _Constants::GameFailed = true;
    engine::Time::timeScale = 0;
    WithAds(&AdsManager::ShowAdMobInterstitial);
}

void _GameUIManager::GameCompleted() {
    // The kill rule and the target animal may both reach the target, and the player may die
    // in the same moment: the first outcome stands, so nothing is paid or unlocked twice.
    if (outcome_ != Outcome::None) {
        Log::Info("LEVEL: a completion raised after the level {} is ignored",
                  outcome_ == Outcome::Failed ? "failed" : "was completed");
        return;
    }
    outcome_ = Outcome::Completed;
    MuteAll();
    const int played = Prefs::GetInt(_Constants::GamePlayCount, pref_keys::GamePlayCountDefault);
    const int rated = Prefs::GetInt(_Constants::RateGame, pref_keys::RateGameDefault);
    if (played == kRatingPromptCount && rated == 0) {
        if (RateUsDialogue) {
            RateUsDialogue->SetActive(true);
            return;  // its buttons go on with the completed sequence
        }
        // Without the dialog nobody could answer it, and the level would never end.
        Log::Error("LEVEL: _GameUIManager has no RateUsDialogue; the level completes without the prompt");
    }
    StartCompletedSequence(false);
}

void _GameUIManager::RateUs() {
    if (RateUsDialogue) RateUsDialogue->SetActive(false);
    Prefs::SetInt(_Constants::RateGame, 1);
    if (AdsManager* ads = AdsManager::instance.get())
        engine::Application::OpenURL(ads->rateUsLink);
    else
        Log::Error("LEVEL: no ad manager in the level, so no rating link to open");
    StartCompletedSequence(true);
}

void _GameUIManager::NoRate() {
    if (RateUsDialogue) RateUsDialogue->SetActive(false);
    StartCompletedSequence(true);
}

void _GameUIManager::StartCompletedSequence(bool answeredRatingPrompt) {
    if (completedSequenceStarted_) return;  // one completion pays once, however many buttons led here
    completedSequenceStarted_ = true;
    StartSequence(CompletedSequence(answeredRatingPrompt));
}

engine::Sequence _GameUIManager::CompletedSequence(bool answeredRatingPrompt) {
    PlayOnThisSource(LevelCompleteClip, true);
    co_await engine::WaitForSeconds(kCompletedDelay);
    ShowOneCrossPromo();
    SetShown(GameCompletedDialogue, true, "GameCompletedDialogue");
    engine::Time::timeScale = 0;
    PayRewardAndUnlock();

    Prefs::AddInt(_Constants::GamePlayCount, 1, pref_keys::GamePlayCountDefault);
    // The rating cycle: the prompt comes at the completion that finds two
    // completed levels counted and no rating given. Once the player has
    // answered it (either button), the level that brought it up closes the
    // cycle: after it is counted, the count goes back to 0, so a player who
    // said "not now" is asked again at the third completion from here. A
    // rating is kept for good ("RateGame" stays 1), whether given here or from
    // the main menu, so a player who rated is never asked again.
    if (answeredRatingPrompt) {
        Prefs::SetInt(_Constants::GamePlayCount, 0);
        if (Prefs::GetInt(_Constants::RateGame, pref_keys::RateGameDefault) != 1)
            Prefs::SetInt(_Constants::RateGame, 0);  // "not now": the new cycle starts unrated
    }

    WithAds(&AdsManager::ShowUnityAd);
    engine::Time::timeScale = 0;
}

void _GameUIManager::PayRewardAndUnlock() {
    const int mode = _Constants::ModeSelected;
    const ModeReward* reward = nullptr;
    for (const ModeReward& r : kRewards)
        if (r.mode == mode) reward = &r;
    const std::optional<std::string> countKey = _Constants::UnlockedLevelCountKey(mode);
    if (!reward || !countKey) return;  // an unknown mode (logged by the key lookup) pays nothing

    Prefs::AddInt(_Constants::totalCoins, reward->coins, pref_keys::TotalCoinsDefault);
    const int unlocked = Prefs::GetInt(*countKey, pref_keys::UnlockedLevelCountDefault);
    if (_Constants::level == unlocked) {
        Prefs::AddInt(*countKey, 1, pref_keys::UnlockedLevelCountDefault);
        Prefs::SetInt(_Constants::LevelKey(_Constants::level), 1);
    }
}

void _GameUIManager::Home() {
    PlayClick();
    engine::Time::timeScale = 1;
    WithAds(&AdsManager::ShowUnityAd);
    engine::SceneManager::LoadScene(kMainMenuScene);
}

void _GameUIManager::Restart() {
    PlayClick();
    // The time scale stays as it is: the new level's objective dialog sets it back.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void _GameUIManager::Next() {
    PlayClick();
    engine::SceneManager::LoadScene(kLevelSelectionScene);
}

void _GameUIManager::AlertMessgaeShow() {
    SetShown(alertMessageShoeImage, true, "alertMessageShoeImage");
    StartSequence(AlertSequence());
}

engine::Sequence _GameUIManager::AlertSequence() {
    co_await engine::WaitForSeconds(kAlertSeconds);
    if (alertMessageShoeImage) alertMessageShoeImage->SetActive(false);
}

void _GameUIManager::HeadShot() {
    StartSequence(HeadShotSequence());
}

engine::Sequence _GameUIManager::HeadShotSequence() {
    co_await engine::NextFrame();
    if (GameObject* effect = engine::Instantiate(HeadShotEffectObj))
        engine::Destroy(effect, kHeadShotEffectSeconds);
}

void _GameUIManager::OpenLink(std::string url) {
    engine::Application::OpenURL(url);
}

void _GameUIManager::MuteAll() {
    allAudioSources = FindEverySource();
    for (const Ref<engine::AudioSource>& s : allAudioSources) s->mute = true;
}

void _GameUIManager::UnmuteAll() {
    allAudioSources = FindEverySource();
    GameObject* camera = GameObject::Find(kMainCameraObject);
    engine::AudioListener* listener = camera ? camera->GetComponent<engine::AudioListener>() : nullptr;
    if (listener)
        listener->SetEnabled(true);
    else
        Log::Error("LEVEL: no audio listener on '{}' to switch on", kMainCameraObject);
    for (const Ref<engine::AudioSource>& s : allAudioSources) s->mute = false;
}

void _GameUIManager::ShowOneCrossPromo() {
    if (CrossPromoBtns.empty()) return;
    for (const Ref<GameObject>& b : CrossPromoBtns)
        if (b) b->SetActive(false);
    const int pick = engine::Random::Range(0, static_cast<int>(CrossPromoBtns.size()));
    SetShown(CrossPromoBtns[static_cast<size_t>(pick)], true, "CrossPromoBtns entry");
}

void _GameUIManager::PlayClick() {
    if (audioSurce && buttonSound) audioSurce->PlayOneShot(buttonSound);
}

void _GameUIManager::PlayOnThisSource(const engine::AudioClipHandle& clip, bool unmuteFirst) {
    engine::AudioSource* source = thisSource.get();
    if (!source) return;  // logged when the manager was enabled
    if (unmuteFirst) source->mute = false;
    if (clip) source->PlayOneShot(clip);
}
