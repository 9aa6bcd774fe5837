// The waves and the cut scene on the survival twin of the mission screens: the
// skip button 3 s in and what pressing it does, the failed dialog 5 s after the
// player's death, the complete dialog after wave 21.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "game/survival/cut_scene_setting.h"
#include "game/survival/survival_ui_controller.h"
#include "tests/game/survival/survival_fixture.h"

namespace survival_test {
namespace {

class SurvivalScreensTest : public SurvivalFixture {
  protected:
    void SetUp() override {
        SurvivalFixture::SetUp();
        Controller(Every(1), Every(0));
        rig.root->SetActive(false);
        GameObject* cut = GameObject::Create("CutScene");
        cut->AddComponent<CutSceneSetting>();
        cutScene = cut;
        GameObject* g = GameObject::Create("SurvivalUIController");
        screens = g->AddComponent<SurvivalUIController>();
        screens->GP_Buttons = gpButtons = GameObject::Create("GP_Buttons");
        screens->LevelComplete = complete = GameObject::Create("LevelComplete");
        screens->LevelFailed = failed = GameObject::Create("LevelFailed");
        screens->SkipBtn = skip = GameObject::Create("SkipBtn");
        screens->hintText = hint = GameObject::Create("hintText");
        GameObject* row = GameObject::Create("Summary");
        screens->TotalTimeTxt =
            GameObject::CreateWith<engine::RectTransform>("TotalTimeTxt", &row->transform())
                ->AddComponent<engine::Text>();
        screens->TotalCashTxt =
            GameObject::CreateWith<engine::RectTransform>("TotalCashTxt", &row->transform())
                ->AddComponent<engine::Text>();
        screens->TotalRewardTxt =
            GameObject::CreateWith<engine::RectTransform>("TotalRewardTxt", &row->transform())
                ->AddComponent<engine::Text>();
        for (engine::GameObject* o : {complete.get(), failed.get(), skip.get(), row}) o->SetActive(false);
    }
    void TearDown() override {
        // No ad manager in this scene: the dialogs' ads are logged as missing.
        ForgiveMissingScreen();
        SurvivalFixture::TearDown();
    }
    SurvivalUIController* screens = nullptr;
    engine::Ref<GameObject> gpButtons, complete, failed, skip, cutScene, hint;
};

TEST_F(SurvivalScreensTest, TheSkipButtonComesAfterThreeSecondsAndStartsTheWaves) {
    engine.Frame(kFrame);
    EXPECT_FALSE(gpButtons->activeSelf()) << "the HUD waits out the cut scene";
    Run(2.9f);
    EXPECT_FALSE(skip->activeSelf());
    Run(0.2f);
    ASSERT_TRUE(skip->activeSelf());
    screens->SkipCutScene();
    EXPECT_TRUE(controller->handedOver);
    EXPECT_FALSE(skip->activeSelf());
    EXPECT_TRUE(gpButtons->activeSelf());
    EXPECT_FALSE(cutScene->activeSelf());
    EXPECT_TRUE(rig.root->activeSelf());
    EXPECT_FLOAT_EQ(timer->time, 20);
}

TEST_F(SurvivalScreensTest, ThePlayersDeathShowsTheFailedDialogFiveSecondsLaterWithNoReward) {
    engine.Frame(kFrame);
    controller->SetPlayer();
    Run(2);
    rig.player->ApplyDamage(1000);
    Run(4.9f);
    EXPECT_FALSE(failed->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
    Run(1.1f);
    EXPECT_EQ(screens->TotalRewardTxt->text, "0");
}

TEST_F(SurvivalScreensTest, TheLastWaveDoneShowsTheCompleteDialog) {
    engine.Frame(kFrame);
    controller->SetPlayer();
    for (int w = 0; w < SurvivalModeController::kWaves; ++w) {
        Run(20.1f);
        ASSERT_EQ(KillAll(), 1) << "wave " << w + 1;
        if (w + 1 < SurvivalModeController::kWaves) {
            EXPECT_FALSE(complete->activeSelf());
        }
    }
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
    Run(1.1f);
    EXPECT_EQ(screens->TotalRewardTxt->text, "4000");
}

// Mended: the run's end was held only against a death after the last wave; the last
// kill of wave 21 in the five seconds after the player's death opened the complete
// dialog, and the failed dialog came up over it.
TEST_F(SurvivalScreensTest, TheLastWavesKillAfterThePlayersDeathLeavesTheRunFailed) {
    engine.Frame(kFrame);
    controller->SetPlayer();
    for (int w = 0; w < SurvivalModeController::kWaves; ++w) {
        Run(20.1f);
        if (w + 1 < SurvivalModeController::kWaves) {
            ASSERT_EQ(KillAll(), 1) << "wave " << w + 1;
        }
    }
    rig.player->ApplyDamage(1000);
    ASSERT_EQ(KillAll(), 1) << "the last wave's soldier";
    Run(5.1f);
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_TRUE(failed->activeSelf());
    ExpectLogged("the run is over; the death of an enemy of wave 21 is not counted");
}

// The player package's sight hook: the crosshair back to its ordinary form hides the
// hint while the saved mode is survival, and only then.
TEST_F(SurvivalScreensTest, TheCrosshairBackToNormalHidesTheHintInSurvivalMode) {
    engine::Prefs::SetStore(nullptr);
    engine.Frame(kFrame);
    struct Row {
        const char* mode;
        bool ordinary, changed;
        bool hidden;
    };
    const Row rows[] = {
        {"Survival", true, true, true}, {"Survival", true, false, false}, {"Survival", false, true, false},
        {"Level", true, true, false},   {"Snow", true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + (row.ordinary ? " ordinary" : " zoomed") +
                     (row.changed ? " changed" : ""));
        engine::Prefs::SetString("Mode", row.mode);
        hint->SetActive(true);
        fps::Hooks::sight(*rig.player, row.ordinary, row.changed);
        EXPECT_EQ(!hint->activeSelf(), row.hidden);
    }
}

}  // namespace
}  // namespace survival_test
