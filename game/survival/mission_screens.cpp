// The shared design of the mission screens: every operation both twins have,
// the opening, loading and summary sequences, and the ways out of the scene.
// Where the twins differ, the twin's rules row or its own step decides.
#include "game/survival/mission_screens.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/sound_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/services/analytics.h"
#include "engine/services/loading_screen.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/level/clock_text.h"
#include "game/level/level_handler.h"
#include "game/state/pref_keys.h"

namespace {

using engine::GameObject;
using engine::Log;
using engine::Prefs;

// Takes the request as a member pointer, so the check for a missing manager is written once for
// every kind of ad.
void WithAds(void (AdsManager::*request)()) {
    // A scene without an ad manager shows no ad; the screen goes on.
    if (AdsManager* ads = AdsManager::instance.get()) (ads->*request)();
}

// A missing label is logged and skipped, so the other summary lines are still filled.
void SetText(engine::Text* label, const std::string& text, const char* field, const char* twin) {
    if (!label) {
        Log::Error("MISSION: {} has no {} for the summary", twin, field);
        return;
    }
    label->text = text;
}

}  // namespace

// The twin's own set-up runs before the instance is published, and the opening is started after
// both. The time scale is put back to 1 because the opening waits in game seconds and would never
// end if the scene began stopped.
void MissionScreens::Start() {
    StartTwin();
    BecomeInstance();
    StartSequence(waitObjective());
    engine::Time::timeScale = 1;
}

void MissionScreens::Update() {
    gameTime += engine::Time::deltaTime;
}

void MissionScreens::SetShown(const engine::Ref<GameObject>& object, bool shown, const char* field) {
    if (GameObject* g = object.get()) {
        g->SetActive(shown);
        return;
    }
    Log::Error("MISSION: {} has no {} to {}", rules_.twin, field, shown ? "show" : "hide");
}

void MissionScreens::show_GPbuttons() {
    SetShown(GP_Buttons, true, "GP_Buttons");
}

void MissionScreens::hide_GPbuttons() {
    SetShown(GP_Buttons, false, "GP_Buttons");
}

void MissionScreens::show_hintText() {
    SetShown(hintText, true, "hintText");
}

void MissionScreens::hide_hintText() {
    SetShown(hintText, false, "hintText");
}

void MissionScreens::start_Loading() {
    StartSequence(loadingcoruotine());
}

// Leaves the gameplay buttons hidden when it ends; bringing them back is up to EndOpening or a
// later step such as hide_objectivedailoug.
engine::Sequence MissionScreens::waitObjective() {
    hide_GPbuttons();
    co_await engine::WaitForSeconds(rules_.openingWait);
    EndOpening();
}

// The wait counts game time, so pausing during the overlay keeps it up for longer.
engine::Sequence MissionScreens::loadingcoruotine() {
    hide_GPbuttons();
    SetShown(LoadingScreen, true, "LoadingScreen");
    co_await engine::WaitForSeconds(kLoadingSeconds);
    SetShown(LoadingScreen, false, "LoadingScreen");
    show_GPbuttons();
}

// Without a level handler the dialog is still shown, with whatever text its label already holds,
// so the player can still press its button.
void MissionScreens::show_objectivedailoug() {
    if (LevelHandler* handler = LevelHandler::_instance.get())
        set_objectivetext(handler->objectiveText);
    else
        Log::Error("MISSION: no level handler in the scene to give the objective text");
    SetShown(ObjectiveDailoug, true, "ObjectiveDailoug");
}

void MissionScreens::set_objectivetext(const std::string& txt) {
    GameObject* dialog = ObjectiveDailoug.get();
    // Each step down the hierarchy checks the child count before indexing and passes null on, so
    // an unset dialog, a missing child or a child without a text component all end in the one
    // error below.
    engine::Transform* first =
        dialog && dialog->transform().childCount() > 0 ? dialog->transform().GetChild(0) : nullptr;
    engine::Transform* label = first && first->childCount() > 1 ? first->GetChild(1) : nullptr;
    engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!text) {
        Log::Error("MISSION: {}'s ObjectiveDailoug has no text label at its first child's second child",
                   rules_.twin);
        return;
    }
    text->text = txt;
}

void MissionScreens::hide_objectivedailoug() {
    PlayButtonSound();
    show_GPbuttons();
    SetShown(ObjectiveDailoug, false, "ObjectiveDailoug");
}

void MissionScreens::hide_levelComplete() {
    SetShown(LevelComplete, false, "LevelComplete");
}

void MissionScreens::hide_levelFailed() {
    SetShown(LevelFailed, false, "LevelFailed");
}

// Rated is stored before show_levelComplete runs, so the complete step already finds it set to 1.
// The prompt is hidden first so that it does not stay up over what that step shows.
void MissionScreens::rateUsGameplay() {
    Prefs::SetInt(pref_keys::Rated.name, 1);
    engine::SoundManager::PlaySound(kButtonSound, 1.0f);
    WithAds(&AdsManager::RateUs);
    SetShown(rateDailoug, false, "rateDailoug");
    show_levelComplete();
}

// Leaves Rated untouched and opens the complete dialog directly instead of going through
// show_levelComplete, so the event is sent from here.
void MissionScreens::notnow_button() {
    SetShown(rateDailoug, false, "rateDailoug");
    SendLevelEvent(kCompleteEventPrefix);
    SetShown(LevelComplete, true, "LevelComplete");
    AfterNotNow();
}

void MissionScreens::StartShowReward(int reward) {
    StartSequence(ShowReward(reward));
}

// The play time and cash are read after the wait, not when the summary was requested: the time
// includes the delay itself, and cash saved during it is counted.
engine::Sequence MissionScreens::ShowReward(int reward) {
    co_await engine::WaitForSeconds(kSummaryDelay);
    engine::Text* time = TotalTimeTxt.get();
    // The row is switched on through the label's parent. A null label is passed on to SetText,
    // which logs it.
    if (time && time->transform().parent()) time->transform().parent()->gameObject().SetActive(true);
    SetText(time, PlayTimeText(gameTime), "TotalTimeTxt", rules_.twin);
    SetText(TotalCashTxt.get(),
            fmt::format("{}", Prefs::GetInt(pref_keys::TotalCash.name, pref_keys::TotalCash.defaultValue)),
            "TotalCashTxt", rules_.twin);
    SetText(TotalRewardTxt.get(), fmt::format("{}", reward), "TotalRewardTxt", rules_.twin);
}

// NaN and infinity are caught before the cast, which is undefined for them, and print as zero, as
// negative times do. For example, 100.7 is floored to 100 and printed as "01 : 40".
std::string MissionScreens::PlayTimeText(float seconds) {
    // Whole minutes and the whole seconds left over: rounding each on its own
    // printed 100 s as "02 : 40" and 59.6 s as "01 : 60".
    const long whole = std::isfinite(seconds) ? static_cast<long>(std::floor(std::max(seconds, 0.0f))) : 0;
    return ClockText::MinutesSeconds(whole, " : ");
}

// Leave sets the time scale back to 1, so this also works from the pause dialog, where the game is
// stopped.
void MissionScreens::home() {
    PlayButtonSound();
    Leave(kMainMenuScene);
    engine::Analytics::CustomEvent(kHomeEvent);
    ShowUnityAd();
}

void MissionScreens::restart() {
    PlayButtonSound();
    Leave(rules_.playScene);
    engine::Analytics::CustomEvent(kRestartEvent);
}

// Only a level strictly above lastLevel counts as all played: with lastLevel 10, level 10 still
// sets the flag and level 11 does not. Both branches return to the main menu.
void MissionScreens::next() {
    if (selectedLevelPrefs > rules_.lastLevel) {
        engine::Analytics::CustomEvent(kAllPlayedEvent);
        Log::Info("MISSION: level {} was the last; every level has been played", selectedLevelPrefs);
    } else {
        // levelCompleteFlag returns a reference, so this assignment changes the twin's own flag.
        levelCompleteFlag() = true;
        // Writes back the value just read, so an absent key becomes a stored 1; the level number
        // does not advance here.
        Prefs::SetInt(pref_keys::SelectedLevel.name,
                      Prefs::GetInt(pref_keys::SelectedLevel.name, pref_keys::SelectedLevel.defaultValue));
        if (rules_.nextLogLine) Log::Info("{}", rules_.nextLogLine);
    }
    Leave(kMainMenuScene);
}

// Time scale 0 also halts gameTime and the waits counted in game seconds, until resume or Leave
// sets it back to 1.
void MissionScreens::pauseGameplay() {
    PlayButtonSound();
    engine::Analytics::CustomEvent(kPauseEvent);
    engine::Time::timeScale = 0;
    SetShown(PauseDailoug, true, "PauseDailoug");
    WithAds(&AdsManager::ShowAdMobInterstitial);
}

void MissionScreens::resume() {
    PlayButtonSound();
    engine::Time::timeScale = 1;
    SetShown(PauseDailoug, false, "PauseDailoug");
}

void MissionScreens::Leave(const char* scene) {
    // The dialogs leave with the game stopped; the next scene starts at normal speed.
    engine::Time::timeScale = 1;
    // The twin's rules pick the route, so home, restart and next all leave the same way within one
    // twin.
    if (rules_.leaveThroughLoading)
        engine::LoadingScreen::Instance().LoadScene(scene, kLoadingScene, /*manualActivation=*/false);
    else
        engine::SceneManager::LoadScene(scene);
}

// The level number is appended to the prefix, so level 3 completed is sent as "LevelComplet No#
// 3".
void MissionScreens::SendLevelEvent(const char* prefix) const {
    engine::Analytics::CustomEvent(fmt::format("{}{}", prefix, selectedLevelPrefs));
}

void MissionScreens::ShowUnityAd() const {
    WithAds(&AdsManager::ShowUnityAd);
}

void MissionScreens::PlayButtonSound() {
    engine::SoundManager::PlaySound(kButtonSound);
}
