// Laying out the mission screens on the 1920 × 1080 reference canvas: each
// dialog centred over a dimmer, the summary row in the middle of the outcome
// dialogs (one row, shown over whichever of them is up), the pause button top
// right, the hint under the top bar, the skip button bottom right; the settings
// panel (when asked) over every dialog but the loading overlay.
#include "scenes/mission_screens_layout.h"

#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/key_shortcut.h"
#include "game/level/touch_controls.h"
#include "game/settings/settings_panel.h"
#include "game/state/object_names.h"
#include "game/survival/mission_screens.h"
#include "game/survival/survival_ui_controller.h"
#include "scenes/menu_kit.h"
#include "scenes/settings_screen.h"

namespace on = object_names::mission_screens;

namespace scenes {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;

constexpr Vector2 kOutcomeSize{1180, 760};
constexpr Color kRowChip{0, 0, 0, 0.45f};

engine::Text* Label(const std::string& name, engine::Transform* parent, const Placement& at,
                    const std::string& text, int size, Color color = Colors().text, bool bold = false,
                    TextAnchor align = TextAnchor::MiddleCenter) {
    engine::Text* t = MakeText(name, parent, at, text, size, align, color, bold);
    t->raycastTarget = false;
    return t;
}

// A dialog (menu kit) that starts hidden.
engine::RectTransform* Dialog(const std::string& name, engine::Transform* canvas, Vector2 size,
                              const std::string& title, Color titleColor, engine::GameObject*& root) {
    engine::RectTransform* rt = MakeDialog(name, canvas, size, title, titleColor, root);
    root->SetActive(false);
    return rt;
}

// A row of buttons along the bottom of a panel, the first in the main action's colour.
std::vector<engine::Button*> ButtonRow(engine::RectTransform* panel,
                                       const std::vector<std::pair<std::string, std::string>>& buttons) {
    return MakeButtonRow(panel, buttons, ButtonStyle::Primary);
}

// One line of the summary: a dim caption on the left, the value (named after its field) on the right.
engine::Text* SummaryLine(engine::RectTransform* row, int line, const char* caption, const char* valueName,
                          Color valueColor) {
    // Three lines 70 high, 80 apart, in the middle of the 280-high chip: 25 above and below.
    const float top = -25 - 80.0f * static_cast<float>(line);
    Label(std::string(valueName) + "Caption", row, Placement::At({0, 1}, {40 + 190, top}, {380, 70}), caption,
          40, Colors().textDim, true, TextAnchor::MiddleLeft);
    return Label(valueName, row, Placement::At({1, 1}, {-40 - 190, top}, {380, 70}), "", 48, valueColor, true,
                 TextAnchor::MiddleRight);
}

void BuildObjective(MissionScreenWidgets& w, engine::Transform* canvas,
                    const MissionScreensLayoutSheet& sheet) {
    engine::RectTransform* p =
        Dialog(on::ObjectiveDailoug, canvas, {1180, 640}, sheet.objectiveTitle, Colors().accent, w.objective);
    // The second child of the panel: the screens write the objective here.
    w.objectiveText = Label("ObjectiveText", p, Placement::At({0.5f, 1}, {0, -170}, {1040, 260}), "", 48);
    w.hideObjective = MakeButton(on::hide_objectivedailoug, p, Placement::At({0.5f, 0}, {0, 40}, {380, 140}),
                                 "OK", ButtonStyle::Primary);
}

void BuildOutcomes(MissionScreenWidgets& w, engine::Transform* canvas) {
    engine::RectTransform* p =
        Dialog(on::LevelComplete, canvas, kOutcomeSize, "MISSION COMPLETE", Colors().success, w.complete);
    auto row = ButtonRow(p, {{on::next, "NEXT"}, {on::restart, "REPLAY"}, {on::home, "HOME"}});
    w.next.push_back(row[0]);
    w.restart.push_back(row[1]);
    w.home.push_back(row[2]);

    p = Dialog(on::LevelFailed, canvas, kOutcomeSize, "MISSION FAILED", Colors().danger, w.failed);
    row = ButtonRow(p, {{on::restart, "RETRY"}, {on::home, "HOME"}});
    w.restart.push_back(row[0]);
    w.home.push_back(row[1]);

    // The summary: one row over the middle of whichever outcome dialog is up, made after
    // both so that it is drawn over them.
    engine::Image* chip = MakePanel("Summary", canvas, Placement::Center({0, 30}, {900, 280}), kRowChip);
    chip->raycastTarget = false;
    auto* rowRect = static_cast<engine::RectTransform*>(&chip->transform());
    w.summaryRow = &chip->gameObject();
    w.totalTime = SummaryLine(rowRect, 0, "TIME", on::TotalTimeTxt, Colors().text);
    w.totalCash = SummaryLine(rowRect, 1, "TOTAL CASH", on::TotalCashTxt, Colors().coin);
    w.totalReward = SummaryLine(rowRect, 2, "REWARD", on::TotalRewardTxt, Colors().coin);
    w.summaryRow->SetActive(false);
}

void BuildPauseAndRate(MissionScreenWidgets& w, engine::Transform* canvas,
                       const MissionScreensLayoutSheet& sheet) {
    engine::RectTransform* p =
        Dialog(on::PauseDailoug, canvas, {1100, 560}, "PAUSED", Colors().text, w.pause);
    Label("Hint", p, Placement::At({0.5f, 1}, {0, -150}, {1000, 60}), "The mission waits for you.", 40,
          Colors().textDim);
    auto row = ButtonRow(p, {{on::resume, "RESUME"}, {on::restart, "RESTART"}, {on::home, "HOME"}});
    w.resume = row[0];
    w.resume->firstFocus = true;  // a pad's ring comes up on RESUME
    w.restart.push_back(row[1]);
    w.home.push_back(row[2]);
    if (sheet.settingsButton)  // between the hint and the row; the panel is wired once made
        w.settingsButton =
            MakeSettingsButton(p, Placement::At({0.5f, 0}, {0, 196}, {460, 120}), nullptr, "SETTINGS");

    p = Dialog(on::rateDailoug, canvas, {1100, 560}, "ENJOYING RIDGEFIRE?", Colors().accent, w.rate);
    Label("Hint", p, Placement::At({0.5f, 1}, {0, -150}, {1000, 110}),
          "Your rating helps us open the next front.", 40, Colors().textDim);
    row = ButtonRow(p, {{on::rateUsGameplay, "RATE NOW"}, {on::notnow_button, "NOT NOW"}});
    w.rateUs = row[0];
    w.notNow = row[1];
}

void BuildOverlays(MissionScreenWidgets& w, engine::Transform* canvas,
                   const MissionScreensLayoutSheet& sheet) {
    engine::Transform* pauseParent = sheet.pauseButtonParent ? sheet.pauseButtonParent : canvas;
    w.pauseButton = MakeButton(on::pauseGameplay, pauseParent, Placement::At({1, 1}, {-40, -40}, {130, 130}),
                               "", ButtonStyle::Icon);
    MakeImage("PauseIcon", &w.pauseButton->transform(), Placement::Fill(24), IconSprite(Icon::Pause))
        ->raycastTarget = false;

    engine::Image* hint =
        MakePanel(on::hintText, canvas, Placement::At({0.5f, 1}, {0, -270}, {980, 100}), kRowChip);
    hint->raycastTarget = false;
    Label("Text", &hint->transform(), Placement::Fill(10), sheet.hint, 40);
    w.hint = &hint->gameObject();
    w.hint->SetActive(false);

    if (sheet.skipButton) {
        w.skipButton = MakeButton(on::SkipBtn, canvas, Placement::At({1, 0}, {-60, 60}, {300, 130}), "SKIP",
                                  ButtonStyle::Primary);
        w.skip = &w.skipButton->gameObject();
        w.skip->SetActive(false);
    }

    if (w.settingsButton) {
        w.settings = MakeSettingsPanel(canvas);
        w.settingsButton->onClick.AddListener(w.settings, &SettingsPanel::Open);
    }

    // The loading overlay covers everything, dialogs included.
    engine::Image* cover = MakeDimmer(on::LoadingScreen, canvas);
    cover->color = {0.04f, 0.05f, 0.06f, 0.96f};
    Label("Text", &cover->transform(), Placement::Center({0, 0}, {900, 120}), "LOADING...", 72, Colors().text,
          true);
    w.loading = &cover->gameObject();
    w.loading->SetActive(false);
}

}  // namespace

MissionScreenWidgets BuildMissionScreenWidgets(engine::RectTransform* canvas,
                                               const MissionScreensLayoutSheet& sheet) {
    MissionScreenWidgets w;
    BuildObjective(w, canvas, sheet);
    BuildOutcomes(w, canvas);
    BuildPauseAndRate(w, canvas, sheet);
    BuildOverlays(w, canvas, sheet);
    return w;
}

void WireMissionScreens(MissionScreens& screens, const MissionScreenWidgets& w,
                        engine::GameObject* gameplayButtons) {
    screens.GP_Buttons = gameplayButtons;
    screens.ObjectiveDailoug = w.objective;
    screens.LevelComplete = w.complete;
    screens.LevelFailed = w.failed;
    screens.PauseDailoug = w.pause;
    screens.LoadingScreen = w.loading;
    screens.rateDailoug = w.rate;
    screens.hintText = w.hint;
    screens.TotalTimeTxt = w.totalTime;
    screens.TotalCashTxt = w.totalCash;
    screens.TotalRewardTxt = w.totalReward;

    using S = MissionScreens;
    MissionScreens* s = &screens;
    auto bind = [s](engine::Button* b, void (S::*operation)(), engine::KeyCode key = engine::KeyCode::None,
                    bool backKey = false) {
        if (!b) return;
        b->onClick.AddListener(s, operation);
        if (key != engine::KeyCode::None || backKey) KeyShortcut::Attach(*b, key, backKey);
    };
    bind(w.hideObjective, &S::hide_objectivedailoug, engine::KeyCode::Return);
    bind(w.pauseButton, &S::pauseGameplay);
    bind(w.resume, &S::resume, engine::KeyCode::None, true);
    bind(w.rateUs, &S::rateUsGameplay);
    bind(w.notNow, &S::notnow_button, engine::KeyCode::None, true);
    for (engine::Button* b : w.home) bind(b, &S::home);
    for (engine::Button* b : w.restart) bind(b, &S::restart);
    for (engine::Button* b : w.next) bind(b, &S::next, engine::KeyCode::Return);
}

void KeepThumbsUnderScreens(const MissionScreens& screens, TouchControls* thumbs) {
    if (!thumbs) return;
    for (const engine::Ref<engine::GameObject>* dialog :
         {&screens.ObjectiveDailoug, &screens.LevelComplete, &screens.LevelFailed, &screens.PauseDailoug,
          &screens.rateDailoug, &screens.LoadingScreen})
        if (dialog->get()) thumbs->dialogs.push_back(*dialog);
}

void WireSkipButton(SurvivalUIController& screens, const MissionScreenWidgets& w) {
    screens.SkipBtn = w.skip;
    if (w.skipButton) {
        w.skipButton->onClick.AddListener(&screens, &SurvivalUIController::SkipCutScene);
        KeyShortcut::Attach(*w.skipButton, engine::KeyCode::Return);
    }
}

}  // namespace scenes
