// The in-play screens of the second front end's play scenes, told once for
// both: the gameplay buttons, the opening, the objective dialog, the hint, the
// loading overlay, pause and resume, the complete and failed dialogs with
// their summary (play time, cash, reward), the rate-us prompt and the ways
// out. The mission scene's UI_Custom and the survival scene's
// SurvivalUIController are the two twins: each is this design plus its row
// of differences (MissionTwinRules for the values, the virtual steps for the
// rest).
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/level/mission_outcome_screen.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The differences between the twins that are values.
struct MissionTwinRules {
    const char* twin;          ///< the controller's name, for log lines
    float openingWait;         ///< game seconds from the start to the end of the opening
    const char* playScene;     ///< what `restart` loads
    bool leaveThroughLoading;  ///< `home`, `restart` and `next` go through the loading scene
    int lastLevel;             ///< `next` above this level: every level has been played
    const char* nextLogLine;   ///< written by `next` when it sets ifLevelComplete; null: none
};

class MissionScreens : public engine::Behaviour, public MissionOutcomeScreen {
  public:
    // Designer-set.
    engine::Ref<engine::GameObject> GP_Buttons;  ///< the gameplay buttons (touch controls)
    /// Its first child's second child carries the objective text label.
    engine::Ref<engine::GameObject> ObjectiveDailoug;
    engine::Ref<engine::GameObject> LevelComplete;
    engine::Ref<engine::GameObject> LevelFailed;
    engine::Ref<engine::GameObject> PauseDailoug;
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::GameObject> rateDailoug;
    engine::Ref<engine::GameObject> hintText;
    engine::Ref<engine::Text> TotalTimeTxt;  ///< its parent is the summary row that is switched on
    engine::Ref<engine::Text> TotalCashTxt;
    engine::Ref<engine::Text> TotalRewardTxt;
    int selectedLevelPrefs = 1;  ///< the level being played

    // Runtime.
    float gameTime = 0;  ///< game seconds since the scene started (stands still while paused)

    static constexpr const char* kButtonSound = "Button1";
    static constexpr const char* kMainMenuScene = "Main_Menu";
    static constexpr const char* kLoadingScene = "LoadScreen";
    static constexpr float kSummaryDelay = 1.0f;    ///< game seconds before the summary fills
    static constexpr float kLoadingSeconds = 3.0f;  ///< game seconds the loading overlay stays
    static constexpr const char* kHomeEvent = "Back To MainMenu from Gameplay";
    static constexpr const char* kRestartEvent = "Restart from GamePlay";
    static constexpr const char* kAllPlayedEvent = "User Played All Levels";
    static constexpr const char* kPauseEvent = "User Pressed Pause Button";
    static constexpr const char* kCompleteEventPrefix = "LevelComplet No# ";
    static constexpr const char* kFailedEventPrefix = "LevelFailed No# ";

    /// The twin's own start, then `_instance`, the opening and time scale 1.
    void Start() override;
    void Update() override;

    void show_GPbuttons();
    void hide_GPbuttons();
    void show_hintText();
    void hide_hintText();
    /// The loading overlay for three seconds of game time, the gameplay buttons hidden meanwhile.
    void start_Loading();
    /// The level handler's objective text into the dialog, and the dialog shown.
    void show_objectivedailoug();
    void set_objectivetext(const std::string& txt);
    /// The objective dialog's button: the gameplay buttons come back.
    void hide_objectivedailoug();
    void hide_levelComplete();
    void hide_levelFailed();
    void home();
    void restart();
    void next();
    void pauseGameplay();
    void resume();
    /// The rate-us prompt's rate button: rated, the store page, and the complete step again.
    void rateUsGameplay();
    /// The rate-us prompt's not-now button: the complete dialog.
    void notnow_button();

    /// The summary's play time: whole minutes and the remaining whole seconds, "01 : 40".
    static std::string PlayTimeText(float seconds);

  protected:
    explicit MissionScreens(const MissionTwinRules& rules) : rules_(rules) {}

    // The differences that are steps.
    /// The twin's part of the start, before `_instance` is set.
    virtual void StartTwin() = 0;
    /// Becomes the twin's `_instance` and clears its ifLevelComplete.
    virtual void BecomeInstance() = 0;
    /// What the opening shows once its wait is over.
    virtual void EndOpening() = 0;
    /// What `notnow_button` does after showing the complete dialog.
    virtual void AfterNotNow() {}
    /// The twin's ifLevelComplete.
    virtual bool& levelCompleteFlag() = 0;

    /// Shows or hides a designer-set object; an unset one is logged by its field's name.
    void SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* field);
    void StartShowReward(int reward);
    void SendLevelEvent(const char* prefix) const;
    void ShowUnityAd() const;
    static void PlayButtonSound();

  private:
    const MissionTwinRules& rules_;

    void Leave(const char* scene);
    engine::Sequence waitObjective();
    engine::Sequence loadingcoruotine();
    engine::Sequence ShowReward(int reward);
};
