// The mission screens as a player meets them in both play scenes: the opening,
// the objective dialog, the gameplay buttons, pause and resume, the loading
// overlay, the summary, and the ways out, with the twins' differences.
#include <gtest/gtest.h>

#include <string>

#include "mission_screens_scene.h"

namespace {

using engine::Prefs;
using engine::Time;
using mission_test::MissionScreensTest;

/// One twin's row of the behaviours both share, as each scene shows them.
struct TwinCase {
    // Also the scene a restart must come back to, and the suffix of the test's name, for which
    // GoogleTest accepts only letters, digits and underscores.
    const char* scene;
    // Game seconds until the opening shows its object: the objective dialog in the mission scene,
    // the skip button in the survival scene.
    float openingWait;
    // Whether a way out hands its target to LoadingScreen or loads the target at once.
    bool throughLoadingScene;
};

// Runs each test once per twin. Tests call the screen through the shared base pointer, and these
// helpers cover what differs, choosing the twin by whether o.mission is set. They need Start to
// have built the scene: before that both pointers are null and the survival branch would be taken.
class BothTwinsTest : public MissionScreensTest, public testing::WithParamInterface<TwinCase> {
  protected:
    void Start() { StartScene(GetParam().scene); }
    /// The twin's opening shows this once it is over.
    engine::GameObject* OpeningShows() const { return o.mission ? o.objective : o.skip; }
    bool InstanceIsThisScreen() const {
        return o.mission ? UI_Custom::_instance.get() == o.mission
                         : SurvivalUIController::_instance.get() == o.survival;
    }
    bool LevelCompleteFlag() const {
        return o.mission ? UI_Custom::ifLevelComplete : SurvivalUIController::ifLevelComplete;
    }
    /// Where the latest way out went: the scene loaded at once, or through the loading scene.
    void ExpectLeftFor(const std::string& target) {
        // Gives the requested load a frame to happen before the active scene is read.
        Frames(1);
        if (GetParam().throughLoadingScene) {
            // Checks what LoadingScreen was asked to do and does not wait for the target scene to
            // open.
            EXPECT_EQ(engine::LoadingScreen::Instance().targetScene(), target);
            EXPECT_EQ(engine::LoadingScreen::Instance().loadingScene(), "LoadScreen");
        } else {
            EXPECT_EQ(ActiveScene(), target);
        }
    }
};

TEST_P(BothTwinsTest, StartHidesTheGameplayButtonsAndRunsAtNormalSpeed) {
    // Wrong values on purpose, set after the fixture's constructor reset them, so that a pass
    // shows Start itself puts them right.
    Time::timeScale = 0;
    UI_Custom::ifLevelComplete = true;
    SurvivalUIController::ifLevelComplete = true;
    Start();
    EXPECT_TRUE(InstanceIsThisScreen());
    EXPECT_FALSE(LevelCompleteFlag());
    EXPECT_FALSE(o.gpButtons->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_P(BothTwinsTest, OpeningEndsAfterItsWaitOfGameTime) {
    Start();
    // Looks 0.1 s to each side of the wait: for the mission scene's 1 s, still hidden after 0.9 s
    // and shown after 1.1 s.
    RunFor(GetParam().openingWait - 0.1f);
    EXPECT_FALSE(OpeningShows()->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(OpeningShows()->activeSelf());
}

TEST_P(BothTwinsTest, PauseStopsTheGameAndItsClockUntilResume) {
    Start();
    RunFor(2.0f);
    // The scene's start may ask for interstitials too, so the test looks for a rise and not for a
    // fixed number.
    const size_t interstitialsBefore = fakes.admob->interstitials.size();
    o.screens->pauseGameplay();
    EXPECT_TRUE(o.pause->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(Sent("User Pressed Pause Button"));
    EXPECT_GT(fakes.admob->interstitials.size(), interstitialsBefore) << "an interstitial is asked for";
    const float clock = o.screens->gameTime;
    RunFor(5.0f);
    // Exact equality, because at time scale 0 the clock must not move at all, however many frames
    // run.
    EXPECT_EQ(o.screens->gameTime, clock);

    o.screens->resume();
    EXPECT_FALSE(o.pause->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    // One click from the pause and one from the resume.
    EXPECT_EQ(ButtonSounds(), 2);
    RunFor(1.0f);
    // The tolerance is a little more than one frame, which is 1/64 s or about 0.0156 s.
    EXPECT_NEAR(o.screens->gameTime, clock + 1.0f, 0.02f);
}

TEST_P(BothTwinsTest, LoadingOverlayHidesTheButtonsForThreeSecondsOfGameTime) {
    Start();
    // Start leaves the buttons hidden, so they are shown first; otherwise the overlay hiding them
    // could not be seen.
    o.screens->show_GPbuttons();
    o.screens->start_Loading();
    EXPECT_TRUE(o.loading->activeSelf());
    EXPECT_FALSE(o.gpButtons->activeSelf());
    Time::timeScale = 0;
    // Longer than the overlay's three seconds, so an overlay timed by real time would be gone by
    // now.
    RunFor(4.0f);
    EXPECT_TRUE(o.loading->activeSelf()) << "a paused game holds the overlay";
    Time::timeScale = 1;
    // The whole three seconds are still to run, since none of the paused time counted; the extra
    // 0.05 s covers the rounding to frames.
    RunFor(3.05f);
    EXPECT_FALSE(o.loading->activeSelf());
    EXPECT_TRUE(o.gpButtons->activeSelf());
}

TEST_P(BothTwinsTest, HintAndButtonsShowAndHide) {
    Start();
    o.screens->show_hintText();
    EXPECT_TRUE(o.hint->activeSelf());
    o.screens->hide_hintText();
    EXPECT_FALSE(o.hint->activeSelf());
    o.screens->show_GPbuttons();
    EXPECT_TRUE(o.gpButtons->activeSelf());
    o.screens->hide_GPbuttons();
    EXPECT_FALSE(o.gpButtons->activeSelf());
}

TEST_P(BothTwinsTest, ObjectiveDialogsButtonBringsTheGameplayButtonsBack) {
    Start();
    o.screens->set_objectivetext("Hold the pass.");
    EXPECT_EQ(o.objectiveText->text, "Hold the pass.") << "the first child's second child";
    // Shown by hand, so that the test need not wait for the opening and works for the survival
    // scene, whose opening shows the skip button instead.
    o.objective->SetActive(true);
    o.screens->hide_objectivedailoug();
    EXPECT_FALSE(o.objective->activeSelf());
    EXPECT_TRUE(o.gpButtons->activeSelf());
    EXPECT_EQ(ButtonSounds(), 1);
}

TEST_P(BothTwinsTest, SummaryFillsOneSecondAfterTheOutcome) {
    Prefs::SetInt("TotalCash", 1234);
    Start();
    o.screens->gameTime = 99.0f;  // 100 s of play when the summary fills
    const int adsBefore = VideoAdsAsked();
    o.screens->show_levelFailed();
    EXPECT_TRUE(o.failed->activeSelf());
    RunFor(0.9f);
    EXPECT_FALSE(o.summaryRow->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(o.summaryRow->activeSelf());
    // 100 s is one minute and 40 s. Fractions are cut off, so a frame or two beyond 100 s does not
    // change the text.
    EXPECT_EQ(o.timeText->text, "01 : 40");
    // The stored amount, unchanged: a failed level adds nothing.
    EXPECT_EQ(o.cashText->text, "1234");
    EXPECT_EQ(o.rewardText->text, "0");
    EXPECT_GT(VideoAdsAsked(), adsBefore);
}

TEST_P(BothTwinsTest, HomeLeavesForTheMainMenu) {
    Start();
    Time::timeScale = 0;  // from the pause dialog
    o.screens->home();
    EXPECT_TRUE(Sent("Back To MainMenu from Gameplay"));
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the menu does not open frozen";
    ExpectLeftFor("Main_Menu");
}

TEST_P(BothTwinsTest, RestartLoadsTheSamePlayScene) {
    Start();
    o.screens->restart();
    EXPECT_TRUE(Sent("Restart from GamePlay"));
    ExpectLeftFor(GetParam().scene);
}

TEST_P(BothTwinsTest, NextWithinTheLevelsSetsTheFlagAndKeepsTheSelectedLevel) {
    Prefs::SetInt("Selected_Level", 7);
    // Level 7 is set both in the preferences and in the survival scene's own field, so that it is
    // the level played in either scene.
    survivalLevel = 7;
    Start();
    o.screens->next();
    EXPECT_TRUE(LevelCompleteFlag());
    EXPECT_EQ(Prefs::GetInt("Selected_Level", 0), 7);
    EXPECT_FALSE(Sent("User Played All Levels"));
    EXPECT_EQ(ButtonSounds(), 0) << "next has no click";
    ExpectLeftFor("Main_Menu");
}

INSTANTIATE_TEST_SUITE_P(Twins, BothTwinsTest,
                         testing::Values(TwinCase{"GamePlay", 1.0f, false},
                                         TwinCase{"SurvivalMode", 3.0f, true}),
                         [](const testing::TestParamInfo<TwinCase>& info) {
                             // Names each run after its scene, so a failure shows GamePlay or
                             // SurvivalMode and not an index.
                             return std::string(info.param.scene);
                         });

/// The summary's play time: whole minutes and the whole seconds left over.
struct TimeCase {
    float seconds;
    const char* shown;
};
class PlayTimeTextTest : public testing::TestWithParam<TimeCase> {};

TEST_P(PlayTimeTextTest, PrintsWholeMinutesAndRemainingWholeSeconds) {
    EXPECT_EQ(MissionScreens::PlayTimeText(GetParam().seconds), GetParam().shown);
}

// 59.6 s shows 59, cut and not rounded. There is no hours part, so 6000 s shows 100 minutes, and a
// negative time shows as zero.
INSTANTIATE_TEST_SUITE_P(Times, PlayTimeTextTest,
                         testing::Values(TimeCase{0.0f, "00 : 00"}, TimeCase{100.0f, "01 : 40"},
                                         TimeCase{59.6f, "00 : 59"}, TimeCase{60.0f, "01 : 00"},
                                         TimeCase{30.5f, "00 : 30"}, TimeCase{3599.9f, "59 : 59"},
                                         TimeCase{6000.0f, "100 : 00"}, TimeCase{-3.0f, "00 : 00"}));

// ---- the survival twin's own row -------------------------------------------------------

TEST_F(MissionScreensTest, SurvivalSkipButtonRunsTheSurvivalControllersHook) {
    StartScene("SurvivalMode");
    int skipped = 0;
    o.survival->onSkip = [&] { ++skipped; };
    o.survival->SkipCutScene();
    EXPECT_EQ(skipped, 1);
    // With the hook gone, a skip must log an error and not call an empty function, which would
    // throw.
    o.survival->onSkip = nullptr;
    o.survival->SkipCutScene();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no cut scene to skip"));
}

TEST_F(MissionScreensTest, SurvivalCompletePaysNothingAndShowsItsReward) {
    StartScene("SurvivalMode");
    o.survival->show_levelComplete();
    EXPECT_TRUE(o.complete->activeSelf());
    EXPECT_FALSE(o.rate->activeSelf());
    // Just past the summary's wait of one second, after which the reward text is filled.
    RunFor(1.05f);
    EXPECT_EQ(o.rewardText->text, "4000");
    EXPECT_EQ(Cash(), 200);
    // Cash also gives 200 for a missing key, so this line is what shows that nothing was stored.
    EXPECT_FALSE(Prefs::HasKey("TotalCash"));
}

struct SurvivalNextCase {
    int level;
    bool allPlayed;  // "User Played All Levels" instead of the flag and "done   "
};
class SurvivalNextTest : public MissionScreensTest, public testing::WithParamInterface<SurvivalNextCase> {};

TEST_P(SurvivalNextTest, AboveFourteenEveryLevelHasBeenPlayed) {
    // Set before the load, because Build copies it into the controller.
    survivalLevel = GetParam().level;
    StartScene("SurvivalMode");
    o.survival->next();
    // The event is expected in one case, the flag and the "done   " line in the other. Checking
    // all three in both cases shows that the two paths never mix.
    EXPECT_EQ(Sent("User Played All Levels"), GetParam().allPlayed);
    EXPECT_EQ(SurvivalUIController::ifLevelComplete, !GetParam().allPlayed);
    EXPECT_EQ(log.Contains("done   "), !GetParam().allPlayed);
}

// The two sides of the limit: 14 is still an ordinary next, 15 is the first level that counts as
// all played.
INSTANTIATE_TEST_SUITE_P(Levels, SurvivalNextTest,
                         testing::Values(SurvivalNextCase{14, false}, SurvivalNextCase{15, true}));

}  // namespace
