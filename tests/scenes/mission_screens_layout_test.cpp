// The mission screens' widgets as both play scenes make them: every name the
// scripts and the bot look for, the objective text where the screens write
// it, the summary row drawn over the outcome dialogs and under the prompts,
// and every button reaching its operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/settings/settings_panel.h"
#include "game/state/object_names.h"
#include "game/survival/survival_ui_controller.h"
#include "game/survival/ui_custom.h"
#include "scenes/menu_kit.h"
#include "scenes/mission_screens_layout.h"

namespace {

namespace on = object_names::mission_screens;
using scenes::MissionScreenWidgets;

// Runs the same checks on the mission screens twice, as the missions scene (parameter false) and
// as the survival scene (true). The fixture registers a small scene list whose "Play" scene calls
// Build, then loads it, so a test body starts with the widgets made, wired and one frame old.
// Build fills the fixture's pointers, and the tests read those or walk the loaded objects by name.
// Clicks are made by invoking onClick directly, with no pointer input. Drawing order is checked
// through sibling indices.
constexpr const char* kList = "mission-layout-tests";

class MissionScreensLayoutTest : public testing::TestWithParam<bool> {
  protected:
    // The list has to be registered and made active before the load, since the load finds "Play"
    // by name and calls Build from inside it. By the time this returns, w, screens and gameplay
    // are set.
    MissionScreensLayoutTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        // The time scale is static and outlives a test, so one that stopped while paused would
        // otherwise leave the next one frozen at 0.
        engine::Time::timeScale = 1;
        engine::SceneRegistry::Register(kList, "Play",
                                        {nullptr, [this](const std::shared_ptr<void>&) { Build(); }});
        // An empty scene, there so that a home button has somewhere to go.
        engine::SceneRegistry::Register(kList, "Main_Menu", {nullptr, [](const std::shared_ptr<void>&) {}});
        engine::SceneRegistry::SetActiveList(kList);
        EXPECT_TRUE(engine.LoadSceneNow("Play"));
        engine.Frame(1.0f / 60.0f);
    }
    // The "Play" builder captures this fixture, so its list must be gone before the fixture is.
    ~MissionScreensLayoutTest() override {
        engine::SceneRegistry::RemoveList(kList);
        engine::Log::SetStderr(true);
    }
    bool survival() const { return GetParam(); }

    // Called by the scene load, not by the tests. The HUD comes before the widgets because the
    // pause button is parented to it, and the controller comes last because wiring needs both.
    void Build() {
        engine::RectTransform* canvas = scenes::MakeCanvas("Canvas");
        gameplay = engine::GameObject::CreateWith<engine::RectTransform>("HUD", canvas);
        scenes::MissionScreensLayoutSheet sheet;
        sheet.objectiveTitle = "MISSION 4";
        // One parameter drives both flags in opposite directions, so a run has either the skip
        // button or the settings button, never both.
        sheet.skipButton = survival();
        sheet.settingsButton = !survival();  // as the scenes ask
        sheet.pauseButtonParent = &gameplay->transform();
        w = scenes::BuildMissionScreenWidgets(canvas, sheet);
        engine::GameObject* controller = engine::GameObject::Create("Screens");
        if (survival()) {
            auto* s = controller->AddComponent<SurvivalUIController>();
            // The skip wiring takes the survival controller itself, so it is done here while the
            // concrete type is at hand; the common wiring below works through the MissionScreens
            // base.
            scenes::WireSkipButton(*s, w);
            s->onSkip = [this] { ++skips; };
            screens = s;
        } else {
            screens = controller->AddComponent<UI_Custom>();
        }
        scenes::WireMissionScreens(*screens, w, gameplay);
    }

    // Position among the parent's children, where a later child is drawn over an earlier one. Two
    // results can be compared only under the same parent; an object without a parent gives -1.
    static int SiblingIndex(const engine::GameObject* g) {
        const engine::Transform* parent = g->transform().parent();
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->GetChild(i) == &g->transform()) return i;
        return -1;
    }

    MissionScreenWidgets w;
    // Set by Build during the load, so null until the constructor's body has run.
    MissionScreens* screens = nullptr;
    engine::GameObject* gameplay = nullptr;
    int skips = 0;
    engine::LogCapture log;
    // Declared last and so destroyed first, while the log capture and the fields above still
    // exist.
    engine::Engine engine;
};

TEST_P(MissionScreensLayoutTest, CarriesEveryNameTheReadersLookFor) {
    // A set folds repeated names into one, so the three home buttons count once and count() gives
    // 0 or 1. The dialogs start inactive, so the walk must reach inactive objects too.
    std::set<std::string> present;
    engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) { present.insert(g.name); });
    for (const char* name :
         {on::ObjectiveDailoug, on::LevelComplete, on::LevelFailed, on::PauseDailoug, on::LoadingScreen,
          on::rateDailoug, on::hintText, on::TotalTimeTxt, on::TotalCashTxt, on::TotalRewardTxt,
          on::hide_objectivedailoug, on::pauseGameplay, on::resume, on::home, on::restart, on::next,
          on::rateUsGameplay, on::notnow_button})
        EXPECT_TRUE(present.count(name)) << name;
    EXPECT_EQ(present.count(on::SkipBtn), survival() ? 1u : 0u);
}

TEST_P(MissionScreensLayoutTest, EveryDialogStartsHiddenAndThePauseButtonHidesWithTheGameplayButtons) {
    for (engine::GameObject* d :
         {w.objective, w.complete, w.failed, w.summaryRow, w.pause, w.rate, w.loading, w.hint})
        EXPECT_FALSE(d->activeSelf()) << d->name;
    // Being a child of the HUD is what makes the button vanish when the HUD is switched off.
    EXPECT_EQ(w.pauseButton->transform().parent(), &gameplay->transform());
}

TEST_P(MissionScreensLayoutTest, ObjectiveTextGoesWhereTheScreensWriteIt) {
    screens->set_objectivetext("Take the radio mast.");
    EXPECT_EQ(w.objectiveText->text, "Take the radio mast.");
}

TEST_P(MissionScreensLayoutTest, SummaryIsOverTheOutcomeDialogsAndUnderThePrompts) {
    // The time line is a child of the row, so it shows, hides and is ordered together with it.
    EXPECT_EQ(w.totalTime->transform().parent(), &w.summaryRow->transform());
    const int row = SiblingIndex(w.summaryRow);
    EXPECT_GT(row, SiblingIndex(w.complete));
    EXPECT_GT(row, SiblingIndex(w.failed));
    EXPECT_LT(row, SiblingIndex(w.rate));
    EXPECT_LT(row, SiblingIndex(w.pause));
    EXPECT_LT(row, SiblingIndex(w.loading));
}

// The summary's lines sit inside its chip, as far from its top as from its bottom: the
// last line once ran over the chip's lower edge.
TEST_P(MissionScreensLayoutTest, SummaryLinesSitInsideTheirChipInItsMiddle) {
    // The row starts hidden, so it is shown and given a frame before its rectangles are read.
    w.summaryRow->SetActive(true);
    engine.Frame(1.0f / 60.0f);
    const engine::Rect chip = static_cast<engine::RectTransform&>(w.summaryRow->transform()).GetScreenRect();
    // Both start at the opposite edge, so the first line replaces them. With a chip from 100 to
    // 200 and lines at 110 to 140 and 150 to 190, top ends at 190 and bottom at 110, leaving gaps
    // of 10 and 10. Y grows upwards here.
    float top = chip.yMin(), bottom = chip.yMax();  // the lines' extent, found below
    for (engine::Transform* child : w.summaryRow->transform().children()) {
        const engine::Rect r = static_cast<engine::RectTransform*>(child)->GetScreenRect();
        const std::string name = child->gameObject().name;
        EXPECT_GE(r.xMin(), chip.xMin()) << name;
        EXPECT_LE(r.xMax(), chip.xMax()) << name;
        // Half a pixel of slack is allowed vertically, for rounding; the sides get none.
        EXPECT_GE(r.yMin(), chip.yMin() - 0.5f) << name << " runs over the chip's lower edge";
        EXPECT_LE(r.yMax(), chip.yMax() + 0.5f) << name << " runs over the chip's upper edge";
        top = std::max(top, r.yMax());
        bottom = std::min(bottom, r.yMin());
    }
    EXPECT_NEAR(chip.yMax() - top, bottom - chip.yMin(), 1.0f) << "the lines are not in the chip's middle";
}

// Where the scene asks (the missions), the pause dialog's SETTINGS button opens the
// settings panel, which covers every dialog but the loading overlay; else neither exists.
TEST_P(MissionScreensLayoutTest, PauseDialogsSettingsButtonOpensThePanelOverTheDialogs) {
    if (survival()) {
        EXPECT_EQ(w.settingsButton, nullptr);
        EXPECT_EQ(w.settings, nullptr);
        return;
    }
    // Asserted rather than expected, because the lines below dereference both pointers.
    ASSERT_NE(w.settingsButton, nullptr);
    ASSERT_NE(w.settings, nullptr);
    EXPECT_TRUE(w.settingsButton->transform().IsChildOf(w.pause->transform()));
    const int panel = SiblingIndex(&w.settings->gameObject());
    for (engine::GameObject* d : {w.objective, w.complete, w.failed, w.summaryRow, w.pause, w.rate, w.hint})
        EXPECT_GT(panel, SiblingIndex(d)) << d->name;
    // The loading overlay must stay above the panel, so it is the one dialog left out of the loop.
    EXPECT_LT(panel, SiblingIndex(w.loading));
    EXPECT_FALSE(w.settings->isOpen());
    // The pause dialog is still hidden here; invoking the event runs its handlers all the same.
    w.settingsButton->onClick.Invoke();
    EXPECT_TRUE(w.settings->isOpen());
}

// The steps share one set of widgets and run in sequence, so a later step starts from what the
// earlier ones left open.
TEST_P(MissionScreensLayoutTest, ButtonsReachTheirOperations) {
    w.objective->SetActive(true);
    w.hideObjective->onClick.Invoke();
    EXPECT_FALSE(w.objective->activeSelf());
    EXPECT_TRUE(gameplay->activeSelf());

    w.pauseButton->onClick.Invoke();
    EXPECT_TRUE(w.pause->activeSelf());
    // Pausing must stop the game clock entirely, and resuming must bring back exactly 1.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    w.resume->onClick.Invoke();
    EXPECT_FALSE(w.pause->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    w.rate->SetActive(true);
    w.notNow->onClick.Invoke();
    EXPECT_FALSE(w.rate->activeSelf());
    // Declining to rate leads on to the complete dialog, which nothing above had opened.
    EXPECT_TRUE(w.complete->activeSelf());

    w.rate->SetActive(true);
    w.rateUs->onClick.Invoke();
    EXPECT_FALSE(w.rate->activeSelf());
    // The fallback is 0, so reading 1 shows that the click stored the value.
    EXPECT_EQ(engine::Prefs::GetInt("Rated", 0), 1);

    if (survival()) {
        w.skipButton->onClick.Invoke();
        EXPECT_EQ(skips, 1);
    }
    // The sizes are asserted because home[1] is indexed below.
    ASSERT_EQ(w.home.size(), 3u);  // the complete, failed and pause dialogs
    ASSERT_EQ(w.restart.size(), 3u);
    ASSERT_EQ(w.next.size(), 1u);
    if (!survival()) {  // the survival twin leaves through the loading scene, which this list lacks
        w.home[1]->onClick.Invoke();
        // The active scene is read after a frame, which gives the load asked for by the click time
        // to happen.
        engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main_Menu");
    }
}

INSTANTIATE_TEST_SUITE_P(Twins, MissionScreensLayoutTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // The text becomes part of the test's name, so it must be unique and
                             // free of spaces and punctuation.
                             return std::string(info.param ? "SurvivalMode" : "GamePlay");
                         });

}  // namespace
