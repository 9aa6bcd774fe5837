// Level selection's start-up, its buttons and the video unlock.
#include "game/frontend/level_selection.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/click_sound.h"
#include "game/frontend/loading_controller.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"

namespace {

constexpr const char* kLevelScene = "GamePlay";           // classic and challenge
constexpr const char* kSpaceLevelScene = "GamePlayMars";  // space
constexpr const char* kBackScene = "ModeSelection";

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Child `index` of `object`, or null when it has fewer children (the caller logs).
engine::GameObject* ChildOf(const engine::GameObject& object, int index) {
    const engine::Transform& t = object.transform();
    if (index < 0 || index >= t.childCount()) return nullptr;
    return &t.children()[static_cast<size_t>(index)]->gameObject();
}

}  // namespace

void LevelSelection::Start() {
    engine::Time::timeScale = 1;
    if (engine::GameObject* overlay = loading.get())
        overlay->SetActive(false);
    else
        engine::Log::Error("UI: level selection '{}' has no loading overlay", name());

    aud = GetComponent<engine::AudioSource>();
    if (!IsSoundOn())
        if (engine::AudioSource* source = aud.get()) source->Stop();

    for (size_t i = 0; i < hover.size(); ++i) SetHover(i, false);

    // First visit of a mode: its count starts at one open level (the challenge
    // mode also flags its first button open).
    const int mode = _Constants::ModeSelected;
    const std::optional<std::string> countKey = _Constants::UnlockedLevelCountKey(mode);
    if (countKey && !engine::Prefs::HasKey(*countKey)) {
        if (mode == 1) engine::Prefs::SetInt(_Constants::LevelKey(0), 1);
        engine::Prefs::SetInt(*countKey, pref_keys::UnlockedLevelCountFirstVisit);
    }

    lastunlock = countKey ? engine::Prefs::GetInt(*countKey, pref_keys::UnlockedLevelCountDefault) : 0;

    // The count may run one past the last button (the last level completed):
    // the markers stop at the last button.
    const size_t open = static_cast<size_t>(std::clamp(lastunlock, 0, static_cast<int>(levels.size())));
    for (size_t i = 0; i < open; ++i) SetShown(LevelChild(i, kLockChild, "lock marker"), false);
    OpenVideoUnlockedLevels();

    // The chosen level is kept across modes: one that is locked in this mode
    // gives way to this mode's highest open level, so Play cannot start it. (A
    // level with no button at all is a fault, logged below.)
    const bool hasButton = _Constants::level >= 1 && _Constants::level <= static_cast<int>(levels.size());
    if (hasButton && !IsOpen(_Constants::level)) {
        if (const int highest = HighestOpenLevel(); highest > 0) ChooseQuietly(highest);
    }

    if (_Constants::level < 1) {
        engine::Log::Error("UI: level selection has no highlight for level {}", _Constants::level);
    } else {
        SetHover(static_cast<size_t>(_Constants::level - 1), true);
    }
}

bool LevelSelection::IsOpen(int lvl) const {
    if (lvl < 1 || lvl > static_cast<int>(levels.size())) return false;
    return lvl <= lastunlock ||
           engine::Prefs::GetInt(_Constants::LevelKey(lvl - 1), pref_keys::LevelOpenDefault) == 1;
}

int LevelSelection::HighestOpenLevel() const {
    for (int lvl = static_cast<int>(levels.size()); lvl >= 1; --lvl)
        if (IsOpen(lvl)) return lvl;
    return 0;
}

void LevelSelection::LevelSelected(int lvl) {
    ClickSound();
    ChooseQuietly(lvl);
}

void LevelSelection::ChooseQuietly(int lvl) {
    for (size_t i = 0; i < hover.size(); ++i) SetHover(i, false);
    for (size_t i = 0; i < levels.size(); ++i) SetShown(Cover(i), true);
    if (lvl < 1) {
        engine::Log::Error("UI: level selection has no button for level {}", lvl);
    } else {
        const size_t index = static_cast<size_t>(lvl - 1);
        if (index < levels.size())
            SetShown(Cover(index), false);
        else
            engine::Log::Error("UI: level selection has no button for level {} (it has {})", lvl,
                               levels.size());
        SetHover(index, true);
    }
    _Constants::level = lvl;
}

void LevelSelection::Play() {
    ClickSound();
    SetShown(loading.get(), true);
    const char* scene = nullptr;
    switch (_Constants::ModeSelected) {
        case 0:
        case 1:
            scene = kLevelScene;
            break;
        case 2:
            scene = kSpaceLevelScene;
            break;
        default:
            return;
    }
    if (LoadingController* loader = LoadingController::instance.get())
        loader->LoadLevel(scene);
    else
        engine::Log::Error("UI: level selection has no loading controller to load '{}'", scene);
}

void LevelSelection::Back() {
    ClickSound();
    engine::SceneManager::LoadSceneAsync(kBackScene);
}

void LevelSelection::WatchVideoToUnlock(int levelIndex) {
    // The question itself starts loading videos for next time when none is ready.
    if (!RewardedVideoAvailable()) return;
    // The flag is written before the video plays, whatever the video's result.
    engine::Prefs::SetInt(_Constants::LevelKey(levelIndex), 1);
    LockingLevel();
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardedVideo_Unity_Callback();
}

void LevelSelection::OpenVideoUnlockedLevels() {
    // A level the player opened with a video is playable: its "Level" + n flag
    // lifts the lock marker, now and on every later visit (the count alone
    // would leave it locked for good and the video would have bought nothing).
    for (size_t i = 0; i < levels.size(); ++i)
        if (engine::Prefs::GetInt(_Constants::LevelKey(static_cast<int>(i)), pref_keys::LevelOpenDefault) ==
            1)
            SetShown(LevelChild(i, kLockChild, "lock marker"), false);
}

void LevelSelection::LockingLevel() {
    OpenVideoUnlockedLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        levelNumber = _Constants::LevelKey(static_cast<int>(i));
        const bool available = RewardedVideoAvailable();
        const int flag = engine::Prefs::GetInt(levelNumber, pref_keys::LevelOpenDefault);
        engine::GameObject* cover = Cover(i);
        if (available) {
            if (flag != 0) {
                SetShown(cover, false);
            } else if (cover) {
                if (engine::GameObject* badge = ChildOf(*cover, kVideoBadgeChild))
                    badge->SetActive(true);
                else
                    engine::Log::Error("UI: the cover of level button {} has no video badge", i + 1);
            }
        } else {
            engine::Log::Info("Level {}    {}  player preferances ", levelNumber, flag);
            SetShown(cover, flag == 0);
        }
    }
}

void LevelSelection::ClickSound() {
    if (!IsSoundOn()) return;
    if (engine::AudioSource* source = aud.get())
        if (buttonSound) source->PlayOneShot(buttonSound, 1.0f);
}

engine::GameObject* LevelSelection::LevelChild(size_t level, int index, const char* what) const {
    if (level >= levels.size()) {
        engine::Log::Error("UI: level selection has no button for level {} (it has {})", level + 1,
                           levels.size());
        return nullptr;
    }
    engine::GameObject* button = levels[level].get();
    if (!button) {
        engine::Log::Error("UI: level selection's button for level {} is missing", level + 1);
        return nullptr;
    }
    engine::GameObject* child = ChildOf(*button, index);
    if (!child) engine::Log::Error("UI: level button '{}' has no {} (child {})", button->name, what, index);
    return child;
}

void LevelSelection::SetHover(size_t level, bool shown) const {
    if (level >= hover.size()) {
        engine::Log::Error("UI: level selection has no highlight for level {} (it has {})", level + 1,
                           hover.size());
        return;
    }
    if (engine::GameObject* h = hover[level].get())
        h->SetActive(shown);
    else
        engine::Log::Error("UI: level selection's highlight for level {} is missing", level + 1);
}

bool LevelSelection::RewardedVideoAvailable() const {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) {
        engine::Log::Error("UI: level selection finds no ad manager to ask for a rewarded video");
        return false;
    }
    return ads->CheckRewardedVideoIsAvailable();
}
