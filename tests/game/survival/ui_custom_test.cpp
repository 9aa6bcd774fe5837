// The mission twin's own row: the look by "Mode", the clean-up of the video
// unlocks, the selected level's object, the objective from the level handler,
// the reward, the rate-us prompt at every third level with both answers, the
// unlock of the next level, the failed screen, and the level handler's end.
#include <gtest/gtest.h>

#include <string>

#include "mission_screens_scene.h"

namespace {

using engine::LogLevel;
using engine::Prefs;
using mission_test::MissionScreensTest;

// Drives the mission screens through stored preferences: a test writes mode, selected level and
// unlock count, starts the GamePlay scene, then calls the screens or the level handler directly
// and reads back objects, preferences, events and cash. The cash checks share one sum: 200 with no
// reward, 700 after one reward of 500, 1200 after two. Dialogs and dialog texts that open with a
// delay need RunFor before they can be checked.
class UICustomTest : public MissionScreensTest {
  protected:
    /// A mission of `mode` on level `level` with `unlocked` levels open.
    void StartMission(int level, int unlocked = 1, const char* mode = "Level") {
        // All three values have to be stored before StartScene, since the scene picks its look,
        // level and unlock count from them as it starts.
        Prefs::SetString("Mode", mode);
        Prefs::SetInt("Selected_Level", level);
        Prefs::SetInt(std::string("Unlock_Level") + mode, unlocked);
        StartScene("GamePlay");
    }
    // A missing key reads as 1, so this can't tell "never stored" from "only level 1 open"; use
    // HasKey where that matters.
    static int Unlocked(const char* mode = "Level") {
        return Prefs::GetInt(std::string("Unlock_Level") + mode, 1);
    }
    // Counts the shown level objects, so a test catches a second level left on as well as a
    // missing one. The list is indexed by level number: level 7 is levels[7].
    int ShownLevels() const {
        int n = 0;
        for (engine::GameObject* g : o.levels) n += g->activeSelf() ? 1 : 0;
        return n;
    }
};

struct LookCase {
    const char* mode;
    bool battle, snow;  // the roots shown (the falling snow goes with the snow root)
    const char* sky;    // null: the sky is left alone
};
// Takes its scene start directly instead of through StartMission, as only the mode matters to the
// look.
class MissionLookTest : public UICustomTest, public testing::WithParamInterface<LookCase> {};

TEST_P(MissionLookTest, ModeChoosesTheLevelsLookAndSky) {
    Prefs::SetString("Mode", GetParam().mode);
    StartScene("GamePlay");
    EXPECT_EQ(o.battle->activeSelf(), GetParam().battle);
    EXPECT_EQ(o.snow->activeSelf(), GetParam().snow);
    EXPECT_EQ(o.snowFall->activeSelf(), GetParam().snow);
    if (GetParam().sky) {
        // An assertion rather than an expectation, because the next line reads the sky's name
        // through the handle.
        ASSERT_TRUE(engine::RenderSettings::skybox);
        EXPECT_EQ(engine::RenderSettings::skybox->name, GetParam().sky);
    } else {
        // Holds only while no sky was set before the scene started; the null case proves that the
        // mode leaves the sky untouched, not that it clears it.
        EXPECT_FALSE(engine::RenderSettings::skybox);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MissionLookTest,
                         testing::Values(LookCase{"Level", true, false, "BattleSky"},
                                         LookCase{"Snow", false, true, "SnowSky"},
                                         // the scene is built with the battle look on and the snow off
                                         LookCase{"Survival", true, false, nullptr}));

TEST_F(UICustomTest, StartDeletesTheVideoUnlocksOfLevelsTwoToFifteen) {
    // Keys 1 and 16 lie just outside the deleted range 2 to 15, so a clean-up that reaches one too
    // far at either end fails the test.
    for (int n = 1; n <= 16; ++n) Prefs::SetInt("Level_" + std::to_string(n), 1);
    StartMission(1);
    EXPECT_TRUE(Prefs::HasKey("Level_1"));
    for (int n = 2; n <= 15; ++n) EXPECT_FALSE(Prefs::HasKey("Level_" + std::to_string(n))) << n;
    EXPECT_TRUE(Prefs::HasKey("Level_16"));
}

TEST_F(UICustomTest, OnlyTheSelectedLevelIsShown) {
    // Selected and unlocked differ on purpose: with equal numbers, a mix-up of the two preferences
    // would go unnoticed.
    StartMission(7, 9);
    EXPECT_EQ(ShownLevels(), 1);
    EXPECT_TRUE(o.levels[7]->activeSelf());
    EXPECT_EQ(o.mission->selectedLevelPrefs, 7);
    EXPECT_EQ(o.mission->unlockedLevelPrefs, 9);
}

class StoredLevelOutOfRangeTest : public UICustomTest, public testing::WithParamInterface<int> {};

TEST_P(StoredLevelOutOfRangeTest, IsLoggedAndNoLevelIsShown) {
    StartMission(GetParam());
    EXPECT_EQ(ShownLevels(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no mission level " + std::to_string(GetParam())));
    RunFor(1.05f);
    EXPECT_TRUE(o.objective->activeSelf()) << "the mission screens go on";
}

// Levels run from 1 to 25, so 0 and 26 are the nearest values outside on either side; 1000 and -3
// lie well beyond.
INSTANTIATE_TEST_SUITE_P(Levels, StoredLevelOutOfRangeTest, testing::Values(0, 26, 1000, -3));

TEST_F(UICustomTest, ObjectiveDialogShowsTheLevelHandlersObjective) {
    StartMission(2, 2);
    RunFor(1.05f);
    EXPECT_TRUE(o.objective->activeSelf());
    EXPECT_EQ(o.objectiveText->text, mission_test::kObjective);
    EXPECT_FALSE(o.gpButtons->activeSelf()) << "the buttons come back when the dialog is closed";
}

TEST_F(UICustomTest, ThirdLevelOnAFreshInstallAsksForARatingBeforeUnlocking) {
    StartMission(3, 3);
    // Ads are compared with a count taken just before the call, so requests made during the
    // scene's start don't satisfy the check.
    const int adsBefore = VideoAdsAsked();
    o.mission->show_levelComplete();
    EXPECT_EQ(Cash(), 700);
    EXPECT_TRUE(o.rate->activeSelf());
    EXPECT_FALSE(o.complete->activeSelf());
    EXPECT_EQ(Unlocked(), 3) << "no unlock until the prompt is answered";
    EXPECT_FALSE(Sent("LevelComplet No# 3"));
    EXPECT_GT(VideoAdsAsked(), adsBefore);
}

// Declining finishes the completion without paying again: cash stays at the 700 paid before the
// prompt opened, and "Rated" stays 0.
TEST_F(UICustomTest, NotNowShowsTheCompleteDialogAndUnlocks) {
    StartMission(3, 3);
    o.mission->show_levelComplete();
    o.mission->notnow_button();
    EXPECT_FALSE(o.rate->activeSelf());
    EXPECT_TRUE(o.complete->activeSelf());
    EXPECT_TRUE(Sent("LevelComplet No# 3"));
    EXPECT_EQ(Unlocked(), 4);
    EXPECT_EQ(Cash(), 700);
    EXPECT_EQ(Prefs::GetInt("Rated", 0), 0);
}

// The first completion pays 200 + 500 = 700 and stops at the prompt. Rating stores "Rated" as 1
// and runs the completion again; level 3 no longer prompts, so this pass pays up to 1200, shows
// the dialog and unlocks level 4.
TEST_F(UICustomTest, RatingPaysASecondRewardThenUnlocks) {
    StartMission(3, 3);
    o.mission->show_levelComplete();
    o.mission->rateUsGameplay();
    EXPECT_EQ(Prefs::GetInt("Rated", 0), 1);
    ASSERT_EQ(links->links().size(), 1u);
    EXPECT_EQ(links->links()[0], "https://ridgefire.example/rate");
    EXPECT_FALSE(o.rate->activeSelf());
    EXPECT_TRUE(o.complete->activeSelf());
    EXPECT_EQ(Cash(), 1200) << "the answer runs the complete step again, with its reward";
    EXPECT_EQ(Unlocked(), 4);
    RunFor(1.05f);
    EXPECT_EQ(o.cashText->text, "1200");
    // The reward line shows the 500 of a single completion, although two were paid.
    EXPECT_EQ(o.rewardText->text, "500");
}

struct CompleteCase {
    int level, unlocked;
    int rated;
    // One more than `unlocked` only if the level played is the highest open one and below 25: 4 of
    // 4 gives 5, while 2 of 5 stays at 5 and 25 of 25 stays at 25.
    int unlockedAfter;
};
// Each row avoids the rating prompt, either by a level that isn't a multiple of three or by
// "Rated" being 1. Level 24 is a multiple of three, so its row needs the 1.
class CompleteWithoutPromptTest : public UICustomTest, public testing::WithParamInterface<CompleteCase> {};

TEST_P(CompleteWithoutPromptTest, PaysShowsTheDialogAndUnlocksOnlyTheHighestLevel) {
    const CompleteCase& c = GetParam();
    Prefs::SetInt("Rated", c.rated);
    StartMission(c.level, c.unlocked);
    const int adsBefore = VideoAdsAsked();
    o.mission->show_levelComplete();
    EXPECT_EQ(Cash(), 700);
    EXPECT_FALSE(o.rate->activeSelf());
    EXPECT_TRUE(o.complete->activeSelf());
    EXPECT_TRUE(Sent("LevelComplet No# " + std::to_string(c.level)));
    EXPECT_EQ(Unlocked(), c.unlockedAfter);
    EXPECT_GT(VideoAdsAsked(), adsBefore);
}

INSTANTIATE_TEST_SUITE_P(Levels, CompleteWithoutPromptTest,
                         testing::Values(CompleteCase{4, 4, 0, 5},       // not a multiple of three
                                         CompleteCase{6, 6, 1, 7},       // already rated
                                         CompleteCase{2, 5, 0, 5},       // replaying an older level
                                         CompleteCase{24, 24, 1, 25},    // the last level that unlocks
                                         CompleteCase{25, 25, 0, 25}));  // the last level

TEST_F(UICustomTest, SnowModeUnlocksItsOwnKey) {
    StartMission(1, 1, "Snow");
    o.mission->show_levelComplete();
    EXPECT_EQ(Unlocked("Snow"), 2);
    // Checked with HasKey because Unlocked() would return 1 for an absent key and hide the
    // difference.
    EXPECT_FALSE(Prefs::HasKey("Unlock_LevelLevel"));
}

TEST_F(UICustomTest, NextAfterTheLastLevelHasPlayedAllAndLeavesTheFlagClear) {
    StartMission(25, 25);
    o.mission->next();
    EXPECT_TRUE(Sent("User Played All Levels"));
    EXPECT_FALSE(UI_Custom::ifLevelComplete);
    // The scene change takes effect on a following frame, so the active scene is read only after
    // one has run.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Main_Menu");
}

TEST_F(UICustomTest, FailedScreenSendsItsEventAndLogsItsLine) {
    StartMission(5, 5);
    o.mission->show_levelFailed();
    EXPECT_TRUE(o.failed->activeSelf());
    EXPECT_TRUE(Sent("LevelFailed No# 5"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "show_levelFailed"));
    // Failing pays nothing: the 200 is the cash without a reward.
    EXPECT_EQ(Cash(), 200);
}

// ---- the level handler reaching these screens -------------------------------------------

TEST_F(UICustomTest, HandlerPutsThePlayerAtTheSpawn) {
    StartMission(1);
    EXPECT_EQ(o.handler->Player->transform().position(), engine::Vector3(4, 0, 9));
    EXPECT_EQ(LevelHandler::_instance.get(), o.handler);
}

TEST_F(UICustomTest, LastKillOpensTheCompleteScreenFiveSecondsOfGameTimeLater) {
    StartMission(1);
    // Three kills finish level 1 and start the five-second wait.
    for (int i = 0; i < 3; ++i) o.handler->enemy_killed();
    engine::Time::timeScale = 0;
    // Eight seconds outlast the five-second wait, so a wait running on real time would open the
    // screen here. The 4.9 s and 0.2 s after the pause then bracket the five seconds of game time.
    RunFor(8.0f);
    EXPECT_FALSE(o.complete->activeSelf()) << "a paused game holds the wait";
    engine::Time::timeScale = 1;
    RunFor(4.9f);
    EXPECT_FALSE(o.complete->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(o.complete->activeSelf());
    EXPECT_EQ(Cash(), 700);
}

TEST_F(UICustomTest, PlayersDeathOpensTheFailedScreen) {
    StartMission(1);
    o.handler->player_Dead();
    EXPECT_TRUE(log.Contains("Wafaat pa gaya Player :P"));
    RunFor(5.05f);
    EXPECT_TRUE(o.failed->activeSelf());
    EXPECT_FALSE(o.complete->activeSelf());
}

/// A mission ends once: whatever follows its first outcome opens no second screen and pays nothing more.
struct EndCase {
    // Used as the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<char> events;  // k: a kill, d: the player's death, w: five seconds later
    bool complete, failed;
    int cash;
};
class MissionEndsOnceTest : public UICustomTest, public testing::WithParamInterface<EndCase> {};

// Without a 'w' the events follow each other with no time passing, so later ones fall inside the
// first outcome's wait. In "KillAfterTheDeath" the third kill comes while the failed screen is
// pending, and still only that screen opens, with cash at 200.
TEST_P(MissionEndsOnceTest, FirstOutcomeStands) {
    StartMission(1);
    for (char e : GetParam().events) {
        if (e == 'k') o.handler->enemy_killed();
        if (e == 'd') o.handler->player_Dead();
        if (e == 'w') RunFor(5.05f);
    }
    // Longer than the five-second wait, so even a screen wrongly started by the last event would
    // be open before the checks.
    RunFor(6.0f);
    EXPECT_EQ(o.complete->activeSelf(), GetParam().complete);
    EXPECT_EQ(o.failed->activeSelf(), GetParam().failed);
    EXPECT_EQ(Cash(), GetParam().cash);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MissionEndsOnceTest,
    testing::Values(EndCase{"SecondLastKill", {'k', 'k', 'k', 'k'}, true, false, 700},
                    EndCase{"LastKillAfterTheScreen", {'k', 'k', 'k', 'w', 'k'}, true, false, 700},
                    EndCase{"DeathAfterTheLastKill", {'k', 'k', 'k', 'd'}, true, false, 700},
                    EndCase{"KillAfterTheDeath", {'k', 'k', 'd', 'k'}, false, true, 200},
                    EndCase{"SecondDeath", {'d', 'd'}, false, true, 200}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
