// The classic main menu's panels, locks, briefing and loads.
#include "game/frontend/main_menu.h"

#include <algorithm>

#include "engine/audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/services/application.h"
#include "game/ads/ads_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/survival/ui_custom.h"

// Runs the menu by switching panels on and off and keeps the player's choices in Prefs, where the
// lock and picture code reads them back. Awake picks the opening panel, Start begins the splash,
// drops the temporary video unlocks and then redraws the locks. Update polls for what ends later:
// a failed scene load, the flag of a requested video unlock, and the back key. Both scene loads go
// through StartLoad, and its handle in load_ blocks the back key while it is set.
engine::Ref<Main_Menu> Main_Menu::instance;

namespace {

// The video unlocks that last only until the next start of the menu or of a mission.
constexpr int kFirstClearedVideoUnlock = 2;
// Both ends are included, so flags of levels outside 2 to 15 stay in Prefs.
constexpr int kLastClearedVideoUnlock = 15;

// A missing panel is logged under its field name and skipped, so the caller's remaining steps
// still run.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* field) {
    if (engine::GameObject* g = object.get())
        g->SetActive(shown);
    else
        engine::Log::Error("UI: the classic main menu has no {} to {}", field, shown ? "show" : "hide");
}

AdsManager* Ads() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) engine::Log::Error("UI: the classic main menu finds no ad manager");
    return ads;
}

// The unlocked count of the stored mode; `modeDefault` is what an absent "Mode" reads as.
int UnlockedCount(const char* modeDefault) {
    // The stored mode picks which count is read, so a mode change must be written to Prefs before
    // this is called. The default matters only while no mode is stored.
    const std::string mode = engine::Prefs::GetString(pref_keys::Mode.name, modeDefault);
    return engine::Prefs::GetInt(_Constants::MissionUnlockKey(mode), pref_keys::MissionUnlockDefault);
}

}  // namespace

void Main_Menu::Awake() {
    instance = this;
    if (UI_Custom::ifLevelComplete) {
        SetShown(Splash, false, "Splash");
        inLevelSelection = false;
        SetShown(LSS, true, "LSS");
        SetShown(MM, false, "MM");
        initialize_LSS();
    } else {
        SetShown(LSS, false, "LSS");
        SetShown(MM, true, "MM");
    }
}

void Main_Menu::Start() {
    StartSequence(GameSplsh());
    // Has to come before LevelLock_Check below, or levels opened by an earlier video would still
    // be drawn open.
    for (int n = kFirstClearedVideoUnlock; n <= kLastClearedVideoUnlock; ++n)
        engine::Prefs::DeleteKey(_Constants::LevelVideoUnlockKey(n));
    // The splash wait counts game time, so a scale of 0 left by an earlier scene would keep the
    // splash up.
    engine::Time::timeScale = 1;
    engine::SoundManager::PlayMusic("MM");
    if (engine::Prefs::GetInt(pref_keys::FirstTime.name, pref_keys::FirstTime.defaultValue) == 0)
        engine::Prefs::SetInt(pref_keys::FirstTime.name, 1);
    ShowSelectedCharacter();
    LevelLock_Check();
}

void Main_Menu::OnDestroy() {
    // A newer menu may already have registered itself in Awake; clearing without this test would
    // wipe its entry.
    if (instance.get() == this) instance = nullptr;
}

void Main_Menu::Update() {
    if (load_ && load_->failed()) {
        // The scene is not in this build: the menu stays usable.
        engine::Log::Error("UI: the classic main menu could not load '{}'; staying on the menu",
                           load_->sceneName());
        // Dropping the handle gives the back key its effect again and keeps this branch from
        // running every frame.
        load_.reset();
        SetShown(Loading, false, "Loading");
    }
    // Nothing here writes the flag, so it is polled, and only while a request is pending (0 means
    // none). Once it reads non-zero the locks are redrawn a single time.
    if (pendingVideoUnlock_ != 0 &&
        engine::Prefs::GetInt(_Constants::LevelVideoUnlockKey(pendingVideoUnlock_),
                              pref_keys::LevelVideoUnlockedDefault) != 0) {
        pendingVideoUnlock_ = 0;
        LevelLock_Check();
    }
    if (engine::Input::GetBackKeyDown()) BackKey();
}

void Main_Menu::BackKey() {
    if (load_) return;  // on the way out: nothing to go back to
    // A dialog that is up has taken the key already: its back button (the exit prompt's
    // no, a purchase dialog's cancel or OK) was pressed by the widget system.
    if (inLevelSelection)
        back();
    else
        ShowExit();
}

void Main_Menu::Click() {
    engine::SoundManager::PlaySound("Button", 1.0f);
}

void Main_Menu::play() {
    Click();
    SetShown(MM, false, "MM");
    SetShown(CharacterSelection, true, "CharacterSelection");
    if (AdsManager* ads = Ads()) ads->ShowChartBoost();
}

// Names must match exactly; any other string does nothing, not even the click sound.
void Main_Menu::ModeSelectionBtnAction(std::string name) {
    if (name == "levels" || name == "snow") {
        SetShown(GunSelection, true, "GunSelection");
        SetShown(ModeSelection, false, "ModeSelection");
        engine::Prefs::SetString(pref_keys::Mode.name, name == "levels" ? "Level" : "Snow");
        // Must follow the write of Mode, which UnlockedCount reads back to choose the count.
        LevelLock_Check();
        Click();
    } else if (name == "survival") {
        Click();
        engine::Prefs::SetString(pref_keys::Mode.name, "Survival");
        SetShown(Loading, true, "Loading");
        StartLoad(kSurvivalScene);
    } else if (name == "back") {
        Click();
        SetShown(CharacterSelection, true, "CharacterSelection");
        SetShown(ModeSelection, false, "ModeSelection");
    }
}

void Main_Menu::LevelEntered(int i) {
    Click();
    // The number of lock pictures sets the valid range: with 15 pictures, 0 and 16 are refused and
    // the previously stored level stays selected.
    if (i < 1 || static_cast<size_t>(i) > lockedImages.size()) {
        engine::Log::Error("UI: the classic main menu has no level {} (levels 1 to {}); nothing chosen", i,
                           lockedImages.size());
        return;
    }
    engine::Prefs::SetInt(pref_keys::SelectedLevel.name, i);
    ShowSelectedCharacter();
    SetShown(SelectBtn, true, "SelectBtn");
    StopAllSequences();  // a briefing still typing gives way to the new one
    StartSequence(TextType());
}

void Main_Menu::playLevel() {
    Click();
    SetShown(Loading, true, "Loading");
    StartLoad(kMissionScene);
}

void Main_Menu::back() {
    Click();
    inLevelSelection = false;
    SetShown(LSS, false, "LSS");
    SetShown(GunSelection, true, "GunSelection");
}

// Only lifts locks within the count; it neither puts one back nor looks at video unlocks.
// LevelLock_Check does both.
void Main_Menu::initialize_LSS() {
    unlockLevelPrefs = UnlockedCount(pref_keys::ModeLevelGridDefault);
    // Clamped at both ends: with 10 pictures a count of 12 opens 10 and a count of -1 opens none.
    // Without the max, -1 would become a huge size_t and open them all.
    const size_t open = std::min(lockedImages.size(), static_cast<size_t>(std::max(unlockLevelPrefs, 0)));
    for (size_t i = 0; i < open; ++i)
        if (engine::GameObject* lock = lockedImages[i].get()) lock->SetActive(false);
}

bool Main_Menu::IsLevelOpen(int level, int unlockedCount) {
    // Levels are 1-based: with a count of 3, level 3 passes (2 < 3) while level 4 (3 < 3 fails)
    // needs its video flag. That flag is looked up by level alone, without the mode.
    if (level - 1 < unlockedCount) return true;
    return engine::Prefs::GetInt(_Constants::LevelVideoUnlockKey(level),
                                 pref_keys::LevelVideoUnlockedDefault) != 0;
}

void Main_Menu::LevelLock_Check() {
    for (size_t i = 0; i < lockedImages.size(); ++i) {
        engine::GameObject* lock = lockedImages[i].get();
        if (!lock) {
            engine::Log::Error("UI: the classic main menu has no lock picture for level {}", i + 1);
            continue;
        }
        // Sets each lock either way, so going from a mode with 8 open levels to one with 2 locks
        // levels 3 to 8 again, unless a video flag holds them open.
        lock->SetActive(!IsLevelOpen(static_cast<int>(i) + 1, UnlockedCount(pref_keys::Mode.defaultValue)));
    }
}

void Main_Menu::ShowExit() {
    SetShown(ExitPanel, true, "ExitPanel");
    if (AdsManager* ads = Ads()) ads->ShowUnityAd();
}

void Main_Menu::yes() {
    Click();
    engine::Application::Quit();
}

void Main_Menu::No() {
    Click();
    SetShown(ExitPanel, false, "ExitPanel");
}

void Main_Menu::rateUs() {
    Click();
    if (AdsManager* ads = Ads()) ads->RateUs();
}

void Main_Menu::more() {
    Click();
    if (AdsManager* ads = Ads()) ads->MoreApps();
}

void Main_Menu::LevelUnlock_watchvideo(int level_no) {
    Click();
    engine::Prefs::SetInt(pref_keys::LevelUnlockRequest.name, level_no);
    // Holds one level only: a second request replaces the first, whose flag then shows at the next
    // redraw of the locks.
    pendingVideoUnlock_ = level_no;
    if (AdsManager* ads = Ads()) ads->ShowRewardedVideo_Unity_Callback();
}

engine::Sequence Main_Menu::GameSplsh() {
    SetShown(Splash, true, "Splash");
    co_await engine::WaitForSeconds(kSplashSeconds);
    SetShown(Splash, false, "Splash");
}

engine::Sequence Main_Menu::TextType() {
    engine::Text* label = DetailsTxt.get();
    if (!label) {
        engine::Log::Error("UI: the classic main menu has no DetailsTxt to type the briefing on");
        co_return;
    }
    label->text.clear();
    // Typing works on its own copy, so a change to LevelDetails midway doesn't disturb the
    // offsets. An empty text just leaves the label cleared.
    const std::string text = LevelDetails;
    size_t shown = 0;
    while (shown < text.size()) {
        // One character a frame; a character of several bytes comes whole.
        shown = engine::NextLetterEnd(text, shown);
        // Looked up again on each pass because the label may be destroyed between frames.
        if (engine::Text* l = DetailsTxt.get()) l->text = text.substr(0, shown);
        co_await engine::NextFrame();
    }
}

void Main_Menu::ShowSelectedCharacter() {
    const int player =
        engine::Prefs::GetInt(pref_keys::SelectedPlayer.name, pref_keys::SelectedPlayer.defaultValue);
    // The stored player is a 0-based index: 3 pictures accept 0 to 2.
    if (player < 0 || static_cast<size_t>(player) >= CharacterSprite.size()) {
        engine::Log::Error(
            "UI: \"SelectedPlayer\" is {}, but the classic main menu has {} soldier pictures; "
            "the picture stays",
            player, CharacterSprite.size());
        return;
    }
    if (engine::Image* picture = LSDetails.get())
        picture->sprite = CharacterSprite[static_cast<size_t>(player)];
    else
        engine::Log::Error("UI: the classic main menu has no LSDetails picture");
}

void Main_Menu::StartLoad(const char* scene) {
    // The handle is kept so that Update can notice a failure and bring the menu back.
    load_ = engine::SceneManager::LoadSceneAsync(scene);
}
