// The mission twin's differences: the look by "Mode", the clean-up of the
// video unlocks, the selected level's object, the objective dialog after one
// second, the reward of 500 with the rate-us prompt at every third level, and
// the unlock of the next level.
#include "game/survival/ui_custom.h"

#include "engine/audio/sound_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_settings.h"
#include "game/level/level_handler.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"

// Gives the shared MissionScreens flow its mission behaviour: fixed differences go in through
// kMissionRules, the varying steps through the overrides. StartTwin reads the mode, unlocked level
// and selected level from Prefs, and the look, the level object and the later unlock test work
// from those copies. Completing a level pays first, then either prompts for a rating, leaving the
// unlock to AfterNotNow, or shows the complete dialog and unlocks at once.
engine::Ref<UI_Custom> UI_Custom::_instance;
bool UI_Custom::ifLevelComplete = false;

namespace {

using engine::Log;
using engine::Prefs;

const MissionTwinRules kMissionRules{
    .twin = "UI_Custom",
    .openingWait = 1.0f,
    .playScene = UI_Custom::kPlayScene,
    .leaveThroughLoading = false,
    .lastLevel = 24,
    .nextLogLine = nullptr,
};

constexpr const char* kBattleMode = "Level";
constexpr const char* kSnowMode = "Snow";

// An unset reference is logged and passed over, so the remaining objects of a look are still
// switched.
void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active, const char* field) {
    if (engine::GameObject* g = object.get())
        g->SetActive(active);
    else
        Log::Error("MISSION: UI_Custom has no {} to {}", field, active ? "show" : "hide");
}

}  // namespace

UI_Custom::UI_Custom() : MissionScreens(kMissionRules) {}

// The order matters: mode_ must be read before ChooseLook and before the unlock key is built from
// it, and selectedLevelPrefs before ShowSelectedLevel.
void UI_Custom::StartTwin() {
    mode_ = Prefs::GetString(pref_keys::Mode.name, pref_keys::Mode.defaultValue);
    ChooseLook();
    ifLevelComplete = false;
    for (int n = kFirstDeletedLevelKey; n <= kLastDeletedLevelKey; ++n)
        Prefs::DeleteKey(_Constants::LevelVideoUnlockKey(n));
    engine::SoundManager::StopMusic();
    unlockedLevelPrefs = Prefs::GetInt(_Constants::MissionUnlockKey(mode_), pref_keys::MissionUnlockDefault);
    selectedLevelPrefs = Prefs::GetInt(pref_keys::SelectedLevel.name, pref_keys::SelectedLevel.defaultValue);
    ShowSelectedLevel();
}

void UI_Custom::ChooseLook() {
    if (mode_ == kBattleMode) {
        engine::RenderSettings::skybox = BattleModeSkybox;
        SetActiveIfSet(BattleModeLevel, true, "BattleModeLevel");
        SetActiveIfSet(SnowParticle, false, "SnowParticle");
        SetActiveIfSet(SnowModeLevel, false, "SnowModeLevel");
    } else if (mode_ == kSnowMode) {
        engine::RenderSettings::skybox = SnowModeSkybox;
        SetActiveIfSet(BattleModeLevel, false, "BattleModeLevel");
        SetActiveIfSet(SnowModeLevel, true, "SnowModeLevel");
        SetActiveIfSet(SnowParticle, true, "SnowParticle");
    }
    // Any other mode keeps the look the scene was built with.
}

void UI_Custom::ShowSelectedLevel() {
    // Every level goes off before the number is checked, so a rejected number leaves none showing.
    for (const engine::Ref<engine::GameObject>& level : levels)
        if (engine::GameObject* g = level.get()) g->SetActive(false);
    const int n = selectedLevelPrefs;
    // The stored level number comes from the save: one the scene has no level for is skipped.
    if (n < 1 || n >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(n)]) {
        Log::Error("MISSION: the scene has no mission level {} (levels 1 to {}); no level is shown", n,
                   static_cast<int>(levels.size()) - 1);
        return;
    }
    levels[static_cast<size_t>(n)]->SetActive(true);
}

void UI_Custom::BecomeInstance() {
    _instance = this;
    // Captures nothing and reads _instance at each call, so the hook follows whichever screen
    // registered last.
    LevelHandler::outcomeScreen = [] {
        return static_cast<MissionOutcomeScreen*>(UI_Custom::_instance.get());
    };
}

void UI_Custom::EndOpening() {
    show_objectivedailoug();
}

void UI_Custom::show_levelComplete() {
    Prefs::AddInt(pref_keys::TotalCash.name, kMissionReward, pref_keys::TotalCash.defaultValue);
    StartShowReward(kMissionReward);
    const bool rated = Prefs::GetInt(pref_keys::Rated.name, pref_keys::Rated.defaultValue) != 0;
    // With no rating stored, level 6 prompts (6 % 3 is 0) and level 7 gets the complete dialog;
    // once rated, level 6 does too. The test above 0 matters because 0 % 3 is also 0.
    if (!rated && selectedLevelPrefs > 0 && selectedLevelPrefs % kRatingEvery == 0) {
        SetShown(rateDailoug, true, "rateDailoug");
    } else {
        SendLevelEvent(kCompleteEventPrefix);
        SetShown(LevelComplete, true, "LevelComplete");
        UnlockNextLevel();
    }
    ShowUnityAd();
}

// Makes up the unlock that show_levelComplete leaves out when it shows the rating prompt.
void UI_Custom::AfterNotNow() {
    UnlockNextLevel();
}

void UI_Custom::UnlockNextLevel() {
    // With level 5 the highest unlocked, finishing 5 stores 6, while replaying 3 changes nothing.
    // The comparison uses the value read at start, which is not raised here.
    if (selectedLevelPrefs > kLastUnlockingLevel || selectedLevelPrefs != unlockedLevelPrefs) return;
    Prefs::AddInt(_Constants::MissionUnlockKey(mode_), 1, pref_keys::MissionUnlockDefault);
}

void UI_Custom::show_levelFailed() {
    SendLevelEvent(kFailedEventPrefix);
    SetShown(LevelFailed, true, "LevelFailed");
    StartShowReward(0);
    ShowUnityAd();
    Log::Error("{}", kFailedLogLine);
}
