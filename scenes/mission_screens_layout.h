// The widgets of the second front end's mission screens, made the same way in
// both play scenes ("GamePlay" and "SurvivalMode"): the objective dialog, the
// complete and failed dialogs over one summary row (play time, cash, reward),
// the pause dialog (with a SETTINGS button where the scene asks), the rate-us prompt, the loading overlay,
// the hint label, the pause button, and in the survival scene the cut scene's skip button. WireMissionScreens
// then gives a twin its widgets and binds each button to its operation (with its key).
#pragma once

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class MissionScreens;
class SettingsPanel;
class SurvivalUIController;
class TouchControls;

namespace scenes {

/// What the mission screens' layout shows that changes with the scene.
struct MissionScreensLayoutSheet {
    std::string objectiveTitle = "MISSION";  ///< the objective dialog's title ("MISSION 3")
    std::string hint;                        ///< the hint label's text
    bool skipButton = false;                 ///< the survival scene's cut-scene skip button
    /// A SETTINGS button on the pause dialog opening the settings panel (made over the
    /// dialogs, under the loading overlay). The scene then calls LevelSteps::AddSettings.
    bool settingsButton = false;
    /// Where the pause button goes (the gameplay buttons' panel, so that it hides with them);
    /// the canvas when null.
    engine::Transform* pauseButtonParent = nullptr;
};

/// The widgets made; each dialog starts hidden.
struct MissionScreenWidgets {
    engine::GameObject* objective =
        nullptr;  ///< ObjectiveDailoug; its "Panel" child's second child is the text
    engine::Text* objectiveText = nullptr;
    engine::GameObject* complete = nullptr;
    engine::GameObject* failed = nullptr;
    engine::GameObject* summaryRow = nullptr;  ///< the parent of TotalTimeTxt
    engine::Text* totalTime = nullptr;
    engine::Text* totalCash = nullptr;
    engine::Text* totalReward = nullptr;
    engine::GameObject* pause = nullptr;
    engine::GameObject* rate = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* hint = nullptr;
    engine::GameObject* skip = nullptr;  ///< null unless the sheet asks for it
    SettingsPanel* settings = nullptr;   ///< null unless the sheet asks for it

    engine::Button* hideObjective = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* rateUs = nullptr;
    engine::Button* notNow = nullptr;
    engine::Button* skipButton = nullptr;
    engine::Button* settingsButton = nullptr;  ///< on the pause dialog; opens `settings`
    std::vector<engine::Button*> home, restart, next;
};

/// Makes the widgets on `canvas`, over whatever the canvas already holds.
MissionScreenWidgets BuildMissionScreenWidgets(engine::RectTransform* canvas,
                                               const MissionScreensLayoutSheet& sheet);

/// Gives `screens` the widgets as its designer-set objects (`gameplayButtons` is its
/// GP_Buttons) and binds every button to its operation, with the keyboard's keys.
void WireMissionScreens(MissionScreens& screens, const MissionScreenWidgets& widgets,
                        engine::GameObject* gameplayButtons);
/// The thumb controls stand down while any of the screens' dialogs (the objective, the
/// outcomes, pause, the rating, the loading overlay) is up. Null `thumbs`: nothing to do.
void KeepThumbsUnderScreens(const MissionScreens& screens, TouchControls* thumbs);
/// The survival twin's part: its skip button, bound to SkipCutScene.
void WireSkipButton(SurvivalUIController& screens, const MissionScreenWidgets& widgets);

}  // namespace scenes
