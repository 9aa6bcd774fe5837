// The level dialogs as a player meets them: the objective dialog's freeze, the
// gun warning, pause and resume with the sound setting, the failed and
// time-up dialogs, the completed dialog's reward and unlock, the rating cycle,
// the ways out, the animal alert, the head-shot effect and the kill display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/level/kill_rule.h"
#include "level_test_scene.h"

namespace {

using engine::Prefs;
using engine::Time;
using level_test::LevelSceneTest;

// Tests reach the level's dialogs in three ways: through the buttons, through the manager itself
// or through the event bus. They then move game time on and read the widgets, the saved
// preferences and the recorded ad calls. A check right after a call covers what happens at once,
// and a check after RunFor covers what is delayed.
class GameUIManagerTest : public LevelSceneTest {
  protected:
    // The length of the fake's list of interstitials. Tests take it before the action and compare
    // the difference, so requests made earlier do not disturb the result.
    size_t InterstitialsAsked() const { return fakes.admob->interstitials.size(); }
    // Counts the readiness queries in the call log, so a video ad counts as asked for whether or
    // not one is then shown.
    size_t VideoAdsAsked() const {
        return static_cast<size_t>(
            std::count(fakes.calls().begin(), fakes.calls().end(), "Video.IsReady(video)"));
    }
};

// The manager's entries on the bus, across loads and switched off, are checked with the
// other screens' managers in frontend/subscriptions_test.cpp.
TEST_F(GameUIManagerTest, InstanceStaysTheLevelsManagerWhileItIsSwitchedOff) {
    StartLevel();
    EXPECT_EQ(_GameUIManager::instance.get(), level.dialogs);
    level.dialogs->gameObject().SetActive(false);
    EXPECT_EQ(_GameUIManager::instance.get(), level.dialogs);
}

TEST_F(GameUIManagerTest, ObjectiveDialogFreezesTimeAfterOneAndAHalfSecondsAndOkResumes) {
    StartLevel();
    EXPECT_TRUE(level.widgets.objective->activeSelf());
    EXPECT_EQ(_GameUIManager::instance.get(), level.dialogs);
    RunFor(1.4f);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the level runs for 1.5 s of game time first";
    // 1.4 s and 1.6 s lie on either side of the 1.5 s mark.
    RunFor(0.2f);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // With the time scale at 0 the dialog must stay until the player presses OK; nothing takes it
    // down on its own.
    RunFor(3.0f);
    EXPECT_TRUE(level.widgets.objective->activeSelf());

    level.buttons->OK();
    EXPECT_FALSE(level.widgets.objective->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Plays("click", "ButtonSound"), 1);
}

TEST_F(GameUIManagerTest, OkBeforeTheFreezeCancelsIt) {
    StartLevel();
    RunFor(0.5f);
    level.buttons->OK();
    // This runs well past the 1.5 s mark. A freeze still pending would stop the level with no
    // objective dialog left to start it again.
    RunFor(3.0f);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(GameUIManagerTest, LevelStartClearsTheKillsAndPlaysTheContractJingle) {
    _Constants::killCounter = 3;
    StartLevel();
    EXPECT_EQ(_Constants::killCounter, 0);
    EXPECT_EQ(Plays("contract", "UIManagers"), 1);
}

// The owned rifle is saved before the level starts, since the warning is decided during the start.
struct WarningCase {
    int level;
    const char* ownedKey;  // a sniper the player owns, or null
    bool warned;
    int picture;  // index into the warning pictures when warned
};

class GunWarningTest : public GameUIManagerTest, public testing::WithParamInterface<WarningCase> {};

TEST_P(GunWarningTest, ShowsTheMissingRifleAndFreezesTheLevel) {
    const WarningCase& c = GetParam();
    _Constants::level = c.level;
    if (c.ownedKey) Prefs::SetInt(c.ownedKey, 1);
    StartLevel();
    EXPECT_EQ(level.widgets.gunWarning->activeSelf(), c.warned);
    if (c.warned) {
        EXPECT_EQ(level.widgets.gunWarningImage->sprite.texture,
                  warningPictures[static_cast<size_t>(c.picture)].texture);
        EXPECT_EQ(Time::timeScale, 0.0f) << "the warning stops the level at once";
    } else {
        EXPECT_FALSE(level.widgets.gunWarningImage->sprite.valid());
        EXPECT_EQ(Time::timeScale, 1.0f) << "no warning leaves the time scale alone";
    }
}

// Levels 5 to 10 each want their own rifle, and the picture index is the level minus 5, so level
// 10 shows picture 5. Level 7 with only `Sniper3` is still warned, because owning another rifle is
// not enough, while `Sniper2` satisfies level 5 and `Sniper6` level 9. Levels 4 and 11 lie just
// outside the range and never warn.
INSTANTIATE_TEST_SUITE_P(
    Levels, GunWarningTest,
    testing::Values(WarningCase{5, nullptr, true, 0}, WarningCase{6, nullptr, true, 1},
                    WarningCase{7, "Sniper3", true, 2}, WarningCase{10, nullptr, true, 5},
                    WarningCase{5, "Sniper2", false, 0}, WarningCase{9, "Sniper6", false, 0},
                    WarningCase{4, nullptr, false, 0}, WarningCase{11, nullptr, false, 0}));

// Two dialogs hold the level here. Closing the objective must not start time behind the warning;
// only WarningOK does that.
TEST_F(GameUIManagerTest, ObjectiveOkLeavesTheLevelFrozenWhileTheWarningShows) {
    _Constants::level = 5;
    StartLevel();
    level.buttons->OK();
    EXPECT_FALSE(level.widgets.objective->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    level.dialogs->WarningOK();
    EXPECT_FALSE(level.widgets.gunWarning->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(GameUIManagerTest, AWarningLevelWithoutItsPictureLogsAndStillWarns) {
    // Level 9 needs index 4, which is past the end of three pictures. The warning must still come
    // up and stop the level, only without a picture.
    def.warningSprites = 3;  // pictures for levels 5 to 7 only
    _Constants::level = 9;
    StartLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no gun warning picture for level 9"));
    EXPECT_TRUE(level.widgets.gunWarning->activeSelf());
    EXPECT_FALSE(level.widgets.gunWarningImage->sprite.valid());
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(GameUIManagerTest, SoundOffMutesEverySourceAtLevelStartAndTheListenerIsSwitchedOn) {
    for (int soundSetting : {0, 1}) {
        Prefs::SetInt("Sound", soundSetting);
        StartLevel();
        EXPECT_TRUE(level.listener->enabled()) << "the first unmute switches the camera's listener on";
        EXPECT_TRUE(AllMuted(soundSetting == 0)) << "Sound " << soundSetting;
        // The count is the same after the second load, so sources of the previous scene are not
        // carried over into the list.
        EXPECT_EQ(level.dialogs->allAudioSources.size(), 3u);
    }
}

TEST_F(GameUIManagerTest, PauseMutesAsksForAnInterstitialAndStopsTime) {
    PlayLevel();
    const size_t asked = InterstitialsAsked();
    level.buttons->GamePaused();
    EXPECT_TRUE(level.widgets.paused->activeSelf());
    EXPECT_TRUE(AllMuted(true));
    EXPECT_EQ(InterstitialsAsked(), asked + 1);
    EXPECT_EQ(Time::timeScale, 0.0f);
}

// An ad gives back the time scale it found when it closes: the pause button's
// interstitial must find the level already stopped, or the level runs again
// behind the PAUSED dialog once the player closes the ad.
TEST_F(GameUIManagerTest, PauseStopsTheLevelBeforeItShowsTheInterstitial) {
    // Set before the level plays, so that interstitials created from then on count as loaded and
    // can be shown.
    fakes.admob->newInterstitialsLoaded = true;
    PlayLevel();
    std::vector<float> timeScaleAtShow;
    // The time scale is sampled inside the Show call itself. Once GamePaused has returned it is 0
    // in either order, so a later check could not tell which came first.
    fakes.log->onCall = [&](const std::string& call) {
        if (call.ends_with(".Show")) timeScaleAtShow.push_back(Time::timeScale);
    };
    level.buttons->GamePaused();
    // The hook holds a reference to the local vector, so it is removed before the vector goes out
    // of scope.
    fakes.log->onCall = nullptr;
    // A single entry also means that one pause shows exactly one ad.
    EXPECT_EQ(timeScaleAtShow, std::vector<float>{0.0f});
}

// Losing the window is not the pause button: the dialog comes up and the level
// stops, but no ad is asked for.
TEST_F(GameUIManagerTest, PauseWithoutAdStopsTheLevelAndAsksForNothing) {
    PlayLevel();
    const size_t asked = InterstitialsAsked();
    // Clearing the log here lets the empty list below stand for the pause alone, without the calls
    // made while the level started.
    fakes.ClearCalls();
    level.dialogs->PauseWithoutAd();
    EXPECT_TRUE(level.widgets.paused->activeSelf());
    EXPECT_TRUE(AllMuted(true));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(InterstitialsAsked(), asked);
    EXPECT_EQ(fakes.calls(), std::vector<std::string>{});
    level.buttons->Resume();
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// The setting is saved before each level, so both passes start from their own sound state. With
// Sound 0, Resume hides the dialog and starts time but leaves every source muted.
TEST_F(GameUIManagerTest, ResumeUnmutesOnlyWhenSoundIsOn) {
    for (int soundSetting : {0, 1}) {
        Prefs::SetInt("Sound", soundSetting);
        PlayLevel();
        level.buttons->GamePaused();
        level.buttons->Resume();
        EXPECT_FALSE(level.widgets.paused->activeSelf());
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_TRUE(AllMuted(soundSetting == 0)) << "Sound " << soundSetting;
    }
}

struct FailedCase {
    bool timeUp;
    const char* expected;  // the dialog that shows
};

class FailedFlowTest : public GameUIManagerTest, public testing::WithParamInterface<FailedCase> {};

TEST_P(FailedFlowTest, ShowsItsDialogAfterOneSecondWithTheFailJingle) {
    Prefs::SetInt("Sound", 0);  // the jingle is heard anyway
    PlayLevel();
    // The flag alone picks the dialog; the call that fails the level is the same in both cases.
    _Constants::timeUp = GetParam().timeUp;
    const size_t asked = InterstitialsAsked();
    level.buttons->GameFailed();
    RunFor(0.9f);
    EXPECT_FALSE(level.widgets.failed->activeSelf() || level.widgets.timeUp->activeSelf())
        << "the dialog waits a second";
    // `GameFailed` is raised together with the dialog, not when the failure is reported, so code
    // that reads it sees false during the first second.
    EXPECT_FALSE(_Constants::GameFailed);
    RunFor(0.2f);

    engine::GameObject* shown = GetParam().timeUp ? level.widgets.timeUp : level.widgets.failed;
    engine::GameObject* other = GetParam().timeUp ? level.widgets.failed : level.widgets.timeUp;
    EXPECT_EQ(shown->name, GetParam().expected);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_TRUE(_Constants::GameFailed);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(InterstitialsAsked(), asked + 1);
    EXPECT_EQ(ShownCount(level.widgets.crossPromos), 1) << "one cross-promotion button";
    EXPECT_EQ(Plays("fail", "UIManagers", true), 1) << "the jingle's source is unmuted for it";
    // Only the jingle's source is unmuted. The click and ambience sources stay silent, as the
    // player's setting asks.
    EXPECT_TRUE(level.click->mute && level.ambience->mute);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FailedFlowTest,
                         testing::Values(FailedCase{false, "FailedDialog"},
                                         FailedCase{true, "TimeUpDialog"}));

// The failures are raised on the bus one frame apart, so the later ones arrive while the first is
// still in its one-second wait.
TEST_F(GameUIManagerTest, FailuresRaisedOnConsecutiveFramesShowOnlyTheFirstOnesEffects) {
    PlayLevel();
    for (int i = 0; i < 3; ++i) {
        _EventManager::GameFailed.Invoke();
        Frames(1);
    }
    RunFor(2.0f);
    EXPECT_TRUE(level.widgets.failed->activeSelf());
    EXPECT_EQ(Plays("fail", "UIManagers"), 1) << "the first sequence stops time; the others stand still";
    EXPECT_EQ(ShownCount(level.widgets.crossPromos), 1);
}

// A level ends once: whichever outcome is raised first stands, and a second one
// raised while the first is still on its way (the completed dialog waits 0.2 s,
// the failed one 1 s) neither pays, nor unlocks, nor shows its dialog.
struct SecondOutcomeCase {
    const char* what;
    bool completedFirst;  // else the level failed first
    bool completedSecond;
    float gap;  // game seconds between the two
};

class SecondOutcomeTest : public GameUIManagerTest, public testing::WithParamInterface<SecondOutcomeCase> {};

TEST_P(SecondOutcomeTest, TheFirstOutcomeStandsAndPaysAtMostOnce) {
    const SecondOutcomeCase& c = GetParam();
    _Constants::ModeSelected = 0;
    _Constants::level = 1;
    // Level 1 is also the last unlocked level, so a completion has a visible effect on the unlock
    // count. With 100 coins saved, one reward gives 600, a second would give 1100, and a failure
    // leaves 100.
    Prefs::SetInt("LastLevelUnlockClassicMode", 1);
    Prefs::SetInt("totalCoins", 100);
    PlayLevel();
    auto raise = [](bool completed) {
        if (completed)
            _EventManager::GameCompleted.Invoke();
        else
            _EventManager::GameFailed.Invoke();
    };
    raise(c.completedFirst);
    RunFor(c.gap);
    raise(c.completedSecond);
    // Two seconds outlast both delays, so a second outcome that was still pending would have shown
    // by now.
    RunFor(2.0f);

    EXPECT_EQ(level.widgets.completed->activeSelf(), c.completedFirst);
    EXPECT_EQ(level.widgets.failed->activeSelf(), !c.completedFirst);
    EXPECT_EQ(Prefs::GetInt("totalCoins", 0), c.completedFirst ? 600 : 100) << "paid once, or not at all";
    EXPECT_EQ(Prefs::GetInt("LastLevelUnlockClassicMode", 0), c.completedFirst ? 2 : 1);
    EXPECT_EQ(Prefs::GetInt("GamePlayCount", 0), c.completedFirst ? 1 : 0);
    EXPECT_EQ(Plays("complete", "UIManagers"), c.completedFirst ? 1 : 0);
    EXPECT_EQ(Plays("fail", "UIManagers"), c.completedFirst ? 0 : 1);
    EXPECT_EQ(_Constants::GameFailed, !c.completedFirst);
}

// Each gap is shorter than the first outcome's delay: 0.1 s against the 0.2 s of a completion, and
// 0.5 s against the 1 s of a failure. A gap of 0 raises both without game time between them.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SecondOutcomeTest,
    testing::Values(SecondOutcomeCase{"completed twice in one frame", true, true, 0.0f},
                    SecondOutcomeCase{"completed twice inside the completion delay", true, true, 0.1f},
                    SecondOutcomeCase{"completed, then failed inside the completion delay", true, false,
                                      0.1f},
                    SecondOutcomeCase{"failed, then completed before the failed dialog", false, true, 0.5f},
                    SecondOutcomeCase{"failed, then completed in the same frame", false, true, 0.0f}),
    [](const testing::TestParamInfo<SecondOutcomeCase>& info) {
        // GoogleTest does not accept spaces or commas in a parameter's test name, so only letters
        // and digits are kept: "completed twice in one frame" becomes "completedtwiceinoneframe".
        // The descriptions must still differ once stripped, since names have to be unique.
        std::string name;
        // The cast matters because `isalnum` is undefined for negative values, which a plain
        // `char` may hold.
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// `countKey` names the mode's own unlock count. `unlocks` says whether the completion raises that
// count and writes the level's `Level` key.
struct RewardCase {
    int mode;
    int level;
    const char* countKey;
    int countBefore;
    int coinsBefore;
    int coinsAfter;
    int countAfter;
    bool unlocks;
};

class CompletedRewardTest : public GameUIManagerTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(CompletedRewardTest, PaysTheModesRewardAndUnlocksOnlyFromTheLastUnlockedLevel) {
    const RewardCase& c = GetParam();
    _Constants::ModeSelected = c.mode;
    _Constants::level = c.level;
    Prefs::SetInt(c.countKey, c.countBefore);
    // Zero coins are left unsaved, so those cases also cover a player who has no coin entry yet.
    if (c.coinsBefore) Prefs::SetInt("totalCoins", c.coinsBefore);
    // All rifles are owned because a gun warning would set the time scale to 0, and the dialog's
    // delay runs on game time.
    Prefs::SetInt("Sniper2", 1);  // past the gun warnings of the long-range levels
    for (int s = 3; s <= 7; ++s) Prefs::SetInt("Sniper" + std::to_string(s), 1);
    PlayLevel();
    const size_t videos = VideoAdsAsked();
    level.buttons->GameCompleted();
    EXPECT_FALSE(level.jingles->mute) << "the jingle's source is unmuted for it";
    EXPECT_TRUE(level.click->mute && level.ambience->mute) << "everything else is muted";
    RunFor(0.1f);
    EXPECT_FALSE(level.widgets.completed->activeSelf()) << "the dialog waits 0.2 s";
    RunFor(0.2f);

    EXPECT_TRUE(level.widgets.completed->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(Prefs::GetInt("totalCoins", 0), c.coinsAfter);
    EXPECT_EQ(Prefs::GetInt(c.countKey, 0), c.countAfter);
    // The key carries the number of the level just completed, not of the one it opens: finishing
    // level 3 writes `Level3` while the count goes from 3 to 4.
    EXPECT_EQ(Prefs::GetInt("Level" + std::to_string(c.level), 0), c.unlocks ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("GamePlayCount", 0), 1);
    EXPECT_EQ(VideoAdsAsked(), videos + 1);
    EXPECT_EQ(ShownCount(level.widgets.crossPromos), 1);
    EXPECT_EQ(Plays("complete", "UIManagers", true), 1);
    // HasKey is used instead of a value check, so that even writing a 0 under another mode's key
    // fails the test.
    for (const char* key : {"LastLevelUnlockClassicMode", "LastLevelUnLock", "LastLevelUnlockSpaceMode"})
        if (std::string(key) != c.countKey) {
            EXPECT_FALSE(Prefs::HasKey(key)) << key << " is another mode's";
        }
}

// Mode 0 pays 500 and modes 1 and 2 pay 800, added to what is saved: 100 becomes 600, and 50
// becomes 850. The count rises only when the level equals it. Level 2 with a count of 5 is a
// replay and level 4 with a count of 2 lies beyond it, so both are paid but unlock nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, CompletedRewardTest,
    testing::Values(RewardCase{0, 1, "LastLevelUnlockClassicMode", 1, 0, 500, 2, true},
                    RewardCase{0, 3, "LastLevelUnlockClassicMode", 3, 100, 600, 4, true},
                    RewardCase{0, 2, "LastLevelUnlockClassicMode", 5, 0, 500, 5, false},
                    // A level opened by a video, past the unlocked count, unlocks nothing either.
                    RewardCase{0, 4, "LastLevelUnlockClassicMode", 2, 0, 500, 2, false},
                    RewardCase{1, 2, "LastLevelUnLock", 5, 0, 800, 5, false},
                    RewardCase{1, 4, "LastLevelUnLock", 4, 50, 850, 5, true},
                    RewardCase{2, 10, "LastLevelUnlockSpaceMode", 10, 0, 800, 11, true},
                    RewardCase{2, 1, "LastLevelUnlockSpaceMode", 3, 0, 800, 3, false}));

// Counts saved near the top of int stay at the top instead of wrapping to
// a large negative number (which the next save would then keep).
struct LimitCase {
    int coinsBefore;
    int playedBefore;
    int coinsAfter;
    int playedAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LimitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << "coins " << c.coinsBefore << ", played " << c.playedBefore;
}

class CountsAtTheLimitTest : public GameUIManagerTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(CountsAtTheLimitTest, ACompletionStopsTheSavedCountsAtTheLimit) {
    const LimitCase& c = GetParam();
    _Constants::ModeSelected = 0;
    _Constants::level = 1;
    Prefs::SetInt("totalCoins", c.coinsBefore);
    Prefs::SetInt("GamePlayCount", c.playedBefore);
    PlayLevel();
    level.buttons->GameCompleted();
    RunFor(0.3f);
    // None of these play counts brings up the rating prompt, which would hold the completed dialog
    // back. That is why the completed dialog can be required here.
    ASSERT_TRUE(level.widgets.completed->activeSelf());
    EXPECT_EQ(Prefs::GetInt("totalCoins", 0), c.coinsAfter);
    EXPECT_EQ(Prefs::GetInt("GamePlayCount", 0), c.playedAfter);
}

// The reward is 500. From INT_MAX - 100 the sum would pass the limit by 400 and is held at
// INT_MAX; from INT_MAX - 500 it lands exactly on it; from INT_MAX - 501 it ends one below, so the
// cap must not apply too early. The play count is covered in the same way: already full, one
// below, and an ordinary 7 that becomes 8.
INSTANTIATE_TEST_SUITE_P(NearIntMax, CountsAtTheLimitTest,
                         testing::Values(LimitCase{INT_MAX - 100, INT_MAX, INT_MAX, INT_MAX},
                                         LimitCase{INT_MAX - 500, INT_MAX - 1, INT_MAX, INT_MAX},
                                         LimitCase{INT_MAX - 501, 7, INT_MAX - 1, 8}));

TEST_F(GameUIManagerTest, ScriptedFirstClassicLevelFromLevelSelection) {
    // Level selection has opened level 1 of the classic mode; four soldiers fall to the kill rule.
    Prefs::SetInt("LastLevelUnlockClassicMode", 1);
    // Level selection is loaded at once, while the level is asked for as the game does it and
    // becomes the active scene on the next frame.
    ASSERT_TRUE(engine.LoadSceneNow("LevelSelection"));
    engine::SceneManager::LoadScene("GamePlay");
    Frames(1);
    ASSERT_EQ(ActiveScene(), "GamePlay");
    Frames(1);
    RunFor(1.6f);
    EXPECT_EQ(Time::timeScale, 0.0f);
    level.buttons->OK();
    EXPECT_EQ(Time::timeScale, 1.0f);
    for (int kill = 1; kill <= 4; ++kill) {
        // Each soldier gets fresh hit points. A hit of 150 against 100 kills at once, so every
        // pass adds exactly one kill.
        float hitPoints = 100;
        KillRule::ApplyDamage(hitPoints, false, 150);
        // The display is refreshed once a frame, so it shows the new count only after this step.
        Frames(1);
        EXPECT_EQ(level.widgets.killText->text, std::to_string(kill) + "/4");
        EXPECT_EQ(level.widgets.targetText->text, "4");
    }
    // No test code completes the level: the fourth kill reaches level 1's target of 4. The wait
    // covers the 0.2 s before the dialog.
    RunFor(0.3f);
    EXPECT_TRUE(level.widgets.completed->activeSelf());
    EXPECT_EQ(Prefs::GetInt("totalCoins", 0), 500);
    EXPECT_EQ(Prefs::GetInt("LastLevelUnlockClassicMode", 0), 2);
    EXPECT_EQ(Prefs::GetInt("Level1", 0), 1);
}

TEST_F(GameUIManagerTest, KillDisplayFollowsTheCountEveryFrame) {
    PlayLevel();
    // Both values are set after PlayLevel, because starting a level clears the kills and sets the
    // target itself.
    _Constants::totalEnemies = 8;
    _Constants::killCounter = 3;
    Frames(1);
    EXPECT_EQ(level.widgets.killText->text, "3/8");
    EXPECT_EQ(level.widgets.targetText->text, "8");
}

enum class Way { Home, Restart, Next };
struct LeaveCase {
    Way way;
    const char* from;
    const char* to;
    float timeScaleAfter;  // at the new scene, before anything there changes it
    int videoAds;
};

class LeaveTest : public GameUIManagerTest, public testing::WithParamInterface<LeaveCase> {};

// The pause has already set the time scale to 0. A 1 afterwards therefore means the button
// restored it, and a 0 means the button left it alone.
TEST_P(LeaveTest, LoadsItsSceneFromThePauseDialog) {
    const LeaveCase& c = GetParam();
    PlayLevel(c.from);
    level.buttons->GamePaused();
    const size_t videos = VideoAdsAsked();
    const int clicks = Plays("click", "ButtonSound");
    switch (c.way) {
        case Way::Home:
            level.buttons->Home();
            break;
        case Way::Restart:
            level.buttons->Restart();
            break;
        case Way::Next:
            level.buttons->Next();
            break;
    }
    EXPECT_EQ(Plays("click", "ButtonSound"), clicks + 1) << "the click comes first";
    EXPECT_EQ(VideoAdsAsked(), videos + static_cast<size_t>(c.videoAds));
    // This is read before the frame that brings in the new scene, so it shows the button's own
    // effect and not that of the scene's start.
    EXPECT_EQ(Time::timeScale, c.timeScaleAfter);
    Frames(1);
    EXPECT_EQ(ActiveScene(), c.to);
}

// Home is the one way out that restores time and asks for a video ad. Restart returns to the scene
// it was pressed in, whichever that is, and Next goes to level selection, not straight into
// another level.
INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         testing::Values(LeaveCase{Way::Home, "GamePlay", "MainMenu", 1.0f, 1},
                                         LeaveCase{Way::Restart, "GamePlay", "GamePlay", 0.0f, 0},
                                         LeaveCase{Way::Restart, "GamePlayMars", "GamePlayMars", 0.0f, 0},
                                         LeaveCase{Way::Next, "GamePlayMars", "LevelSelection", 0.0f, 0}));

// Restart leaves the time scale at 0, so the new level begins frozen and its 1.5 s countdown
// cannot run. The objective's OK must set the scale to 1 outright rather than put back the value
// it found.
TEST_F(GameUIManagerTest, RestartedLevelsObjectiveOkRestoresTimeScaleOne) {
    PlayLevel();
    level.buttons->GamePaused();
    level.buttons->Restart();
    Frames(2);
    ASSERT_EQ(ActiveScene(), "GamePlay");
    EXPECT_TRUE(level.widgets.objective->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    level.buttons->OK();
    EXPECT_EQ(Time::timeScale, 1.0f);
}

class RatingCycleTest : public GameUIManagerTest {
  protected:
    /// Plays a level to its completion; true when the rating dialog came up instead of the
    /// completed dialog. `answer` then presses rate (true) or not now (false).
    bool Complete(bool answer = false) {
        PlayLevel();
        level.buttons->GameCompleted();
        // Half a second is more than the 0.2 s delay, so a completed dialog still hidden now is
        // being held back by the prompt.
        RunFor(0.5f);
        const bool prompted = level.widgets.rateUs->activeSelf();
        if (prompted) {
            EXPECT_FALSE(level.widgets.completed->activeSelf())
                << "the prompt holds the completed dialog back";
            if (answer)
                level.buttons->RateUs();
            else
                level.dialogs->NoRate();
            EXPECT_FALSE(level.widgets.rateUs->activeSelf());
            // Either answer lets the completion go on, and this wait gives the completed dialog
            // time to appear.
            RunFor(0.5f);
        }
        EXPECT_TRUE(level.widgets.completed->activeSelf());
        return prompted;
    }
};

// The count goes 1, 2, 3 and the third completion prompts. The prompt puts it back to 0, so the
// next ones come at completions 6 and 9, until a rating stops them.
TEST_F(RatingCycleTest, NotNowAsksAgainThreeCompletionsLaterAndARatingEndsThePrompts) {
    struct Case {
        const char* what;
        std::vector<bool> rateAtPrompt;  // the answer to each prompt in turn: rate (true) or not now
        std::vector<bool> prompts;       // which of nine completions bring the prompt
        size_t links;                    // rating pages opened
    };
    const std::vector<Case> cases = {
        {"always not now",
         {false, false, false},
         {false, false, true, false, false, true, false, false, true},
         0},
        {"rated at the first prompt",
         {true},
         {false, false, true, false, false, false, false, false, false},
         1},
        {"rated at the second prompt",
         {false, true},
         {false, false, true, false, false, true, false, false, false},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys are removed so that each case starts a new cycle. The coins are kept, which is
        // why the expected total starts from the saved amount.
        for (const char* key : {"GamePlayCount", "RateGame"}) Prefs::DeleteKey(key);
        // The opened links add up over all the cases, so each case counts only those added after
        // this point.
        const size_t linksBefore = links->links().size();
        std::vector<bool> prompts;
        size_t answered = 0;
        int coins = Prefs::GetInt("totalCoins", 0);
        for (int i = 0; i < 9; ++i) {
            // `answered` moves on only when a prompt came up, so it points at the answer for the
            // next one. Once the answers are used up the choice falls back to not now.
            const bool rate = answered < c.rateAtPrompt.size() && c.rateAtPrompt[answered];
            prompts.push_back(Complete(rate));
            coins += 500;
            EXPECT_EQ(Prefs::GetInt("totalCoins", 0), coins) << "completion " << i + 1 << " pays once";
            if (prompts.back()) {
                // The default of -1 tells a count written as 0 from a key that is missing.
                EXPECT_EQ(Prefs::GetInt("GamePlayCount", -1), 0) << "a new cycle begins";
                EXPECT_EQ(Prefs::GetInt("RateGame", 0), rate ? 1 : 0) << "a rating is kept";
                ++answered;
            }
        }
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(links->links().size() - linksBefore, c.links);
    }
}

// The count runs to 5, past the point where the prompt would come. With a rating saved it is
// neither reset nor does it hold back any completion.
TEST_F(RatingCycleTest, RatingFromTheMainMenuMeansNoPromptInTheLevels) {
    Prefs::SetInt("RateGame", 1);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Complete());
    EXPECT_EQ(Prefs::GetInt("GamePlayCount", 0), 5);
    EXPECT_EQ(Prefs::GetInt("RateGame", 0), 1);
}

// Two completions are already saved, so this one is the third and prompts. No time is run between
// the steps: the prompt is up as soon as GameCompleted returns, without the completed dialog's
// delay, and the rating is saved as soon as RateUs returns.
TEST_F(RatingCycleTest, RateWritesRateGameBeforeTheCycleCloses) {
    Prefs::SetInt("GamePlayCount", 2);
    PlayLevel();
    level.buttons->GameCompleted();
    ASSERT_TRUE(level.widgets.rateUs->activeSelf());
    level.buttons->RateUs();
    EXPECT_EQ(Prefs::GetInt("RateGame", 0), 1);
    EXPECT_EQ(links->links(), std::vector<std::string>{level_test::kRateLink});
}

TEST_F(RatingCycleTest, ALevelWithoutTheRatingDialogStillCompletes) {
    // The play count still reaches the prompt's turn. With no dialog to answer, waiting for one
    // would leave the player stuck, so the error is logged and the completed dialog follows after
    // its usual delay.
    def.rateUsDialogue = false;
    Prefs::SetInt("GamePlayCount", 2);
    PlayLevel();
    level.buttons->GameCompleted();
    RunFor(0.3f);
    EXPECT_TRUE(level.widgets.completed->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no RateUsDialogue"));
    level.buttons->RateUs();  // tolerated without the dialog
    EXPECT_EQ(Prefs::GetInt("RateGame", 0), 1);
}

TEST_F(GameUIManagerTest, AnimalAlertHidesAfterFourSecondsOfGameTime) {
    PlayLevel();
    level.dialogs->AlertMessgaeShow();
    EXPECT_TRUE(level.widgets.alert->activeSelf());
    RunFor(2.0f);
    Time::timeScale = 0;
    RunFor(5.0f);
    EXPECT_TRUE(level.widgets.alert->activeSelf()) << "the wait stands still with the level";
    Time::timeScale = 1;
    // Counted game time is 2.0 + 1.9 = 3.9 s here and 4.1 s after the next step; the 5 s at time
    // scale 0 add nothing.
    RunFor(1.9f);
    EXPECT_TRUE(level.widgets.alert->activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(level.widgets.alert->activeSelf());
}

TEST_F(GameUIManagerTest, HeadShotEffectComesNextFrameAndGoesTwoSecondsLater) {
    PlayLevel();
    level.dialogs->HeadShot();
    // The effect is not created inside the call, so code that looks for it straight after HeadShot
    // finds nothing until a frame has passed.
    EXPECT_EQ(CountObjects("HeadShotEffect"), 0);
    Frames(1);
    EXPECT_EQ(CountObjects("HeadShotEffect"), 1);
    // From its creation the effect is checked at 1.9 s and at 2.1 s, on either side of its two
    // seconds.
    RunFor(1.9f);
    EXPECT_EQ(CountObjects("HeadShotEffect"), 1);
    RunFor(0.2f);
    EXPECT_EQ(CountObjects("HeadShotEffect"), 0);
}

TEST_F(GameUIManagerTest, OpenLinkHandsTheAddressToTheBrowser) {
    StartLevel();
    level.dialogs->OpenLink("https://ridgefire.example/other-game");
    EXPECT_EQ(links->links(), std::vector<std::string>{"https://ridgefire.example/other-game"});
}

}  // namespace
