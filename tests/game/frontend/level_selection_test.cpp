// Level selection against the real scene: the first visit of each mode and
// what it writes, the locks from the stored count (up to one past the last
// level), choosing a level, play by mode, back, the watch-video
// unlock with the rewarded video's pay-out, and the lists indexed by stored or
// session values, which skip (logged) what they do not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "tests/game/frontend/level_selection_world.h"

namespace level_selection_test {
namespace {

using ads::ShowResult;
using engine::LogLevel;
using engine::Prefs;

// Adds nothing to its base; it gives the tests below their suite name, and the helpers and state
// they use are inherited.
class LevelSelectionTest : public LevelSelectionWorld {};

// ---- first visit, locks and highlight ---------------------------------------

struct FirstVisitCase {
    int mode;
    // The whole integer store expected after opening, so an extra key fails the case just as a
    // missing one does.
    std::map<std::string, int> written;
};

TEST_F(LevelSelectionTest, FirstVisitWritesOnlyTheModesCount) {
    const FirstVisitCase cases[] = {
        {0, {{"LastLevelUnlockClassicMode", 1}}},
        {1, {{"LastLevelUnLock", 1}, {"Level0", 1}}},
        {2, {{"LastLevelUnlockSpaceMode", 1}}},
    };
    for (const FirstVisitCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Each case starts from an empty store. Otherwise the count written for mode 0 would still
        // be there for mode 1, and the comparison of the whole store would fail.
        Prefs::SetStore(nullptr);
        LevelSelection* screen = Open(c.mode);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(StoreInts(), c.written);
        EXPECT_EQ(screen->lastunlock, 1);
        EXPECT_EQ(ShownLevels("lock"), Levels(2, 10));  // level 1 is open
        EXPECT_EQ(ShownLevels("hover"), std::vector<int>{1});
        EXPECT_FALSE(Shown("loading"));
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

TEST_F(LevelSelectionTest, StoredCountOpensThatManyLevelsAndIsNotRewritten) {
    struct Case {
        // Levels 1 to count are open and the rest are locked: 3 locks 4 to 10, while 0 and -2 both
        // lock all ten. Values above 10 must neither lock a level nor reach past the last button.
        int count;
        std::vector<int> locked;
    };
    // 11 is what completing level 10 leaves: all ten open and nothing beyond.
    const Case cases[] = {{0, Levels(1, 10)}, {3, Levels(4, 10)}, {10, {}},
                          {11, {}},           {40, {}},           {-2, Levels(1, 10)}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        Prefs::SetStore(nullptr);
        Prefs::SetInt(_Constants::LastLevelUnlockSpaceMode, c.count);
        // Cleared before opening, so the error count at the end belongs to this case alone.
        log.Clear();
        LevelSelection* screen = Open(2);
        EXPECT_EQ(screen->lastunlock, c.count);
        // The default -99 is not among the tested counts, so a key that had been removed could not
        // pass for a stored 0 or -2.
        EXPECT_EQ(Prefs::GetInt(_Constants::LastLevelUnlockSpaceMode, -99), c.count);
        EXPECT_EQ(ShownLevels("lock"), c.locked);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a count past the last button is not a fault";
    }
}

// A stored count marks the mode as already visited, so the seeding that writes "Level0" on a first
// visit must not run again. Count 4 leaves 5 to 10 locked.
TEST_F(LevelSelectionTest, ChallengeSecondVisitLeavesLevel0Alone) {
    Prefs::SetInt(_Constants::LastLevelUnLock, 4);
    Open(1);
    EXPECT_FALSE(Prefs::HasKey("Level0"));
    EXPECT_EQ(ShownLevels("lock"), Levels(5, 10));
}

// Mode 5 has no count of its own: lastunlock stays 0, which locks all ten levels. Play still
// raises the loading overlay, but no load operation starts behind it and the scene stays the same.
TEST_F(LevelSelectionTest, UnknownModeSeedsNothingOpensNothingAndPlaysNothing) {
    LevelSelection* screen = Open(5);
    EXPECT_TRUE(StoreInts().empty());
    EXPECT_EQ(screen->lastunlock, 0);
    EXPECT_EQ(ShownLevels("lock"), Levels(1, 10));
    EXPECT_TRUE(Run("tap Play"));
    EXPECT_TRUE(Shown("loading"));
    // Several frames pass before the checks, so a load that began a little after the tap would be
    // seen too.
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(LoadingController::instance->operatios, nullptr);
    EXPECT_EQ(ActiveScene(), "LevelSelection");
}

TEST_F(LevelSelectionTest, HighlightFollowsTheChosenLevelAtStart) {
    // All ten levels are open, so the chosen level 7 is kept rather than replaced by a lower open
    // one.
    Prefs::SetInt(_Constants::LastLevelUnlockClassicMode, 10);
    Open(0, 7);
    EXPECT_EQ(ShownLevels("hover"), std::vector<int>{7});
    EXPECT_EQ(ShownLevels("cover"), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));
}

// The level chosen in one mode is carried into the next, where it may be locked. The replacement
// is the highest level open by count or by video: with count 3 and kept level 8 it is 3, and with
// level 6 also opened by video it is 6. An open kept level stays chosen.
TEST_F(LevelSelectionTest, AChosenLevelLockedInTheModeGivesWayToItsHighestOpenLevel) {
    struct Case {
        const char* what;
        int count;        // the space mode's unlocked-level count
        int videoOpened;  // a level opened by video (0: none)
        int keptLevel;    // the level chosen in another mode
        int chosen;       // the level highlighted, uncovered and played
    };
    const Case cases[] = {
        {"locked here", 3, 0, 8, 3},
        {"open here", 9, 0, 8, 8},
        {"the count's own last level", 3, 0, 3, 3},
        {"a video opened a higher level", 3, 6, 8, 6},
        {"the video opened the kept level", 3, 8, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetStore(nullptr);
        Prefs::SetInt(_Constants::LastLevelUnlockSpaceMode, c.count);
        // The video keys count from zero, so level 6 is opened by the key for index 5.
        if (c.videoOpened > 0) Prefs::SetInt(_Constants::LevelKey(c.videoOpened - 1), 1);
        Open(2, c.keptLevel);
        EXPECT_EQ(_Constants::level, c.chosen);
        EXPECT_EQ(ShownLevels("hover"), std::vector<int>{c.chosen});
        std::vector<int> covered = Levels(1, 10);
        std::erase(covered, c.chosen);
        EXPECT_EQ(ShownLevels("cover"), covered);
        ASSERT_TRUE(Run("tap Play"));
        // The level load takes some frames, and the button that enters the scene appears later, so
        // the tap has to wait for it.
        ASSERT_TRUE(FramesUntil([] { return Shown("TabToContinue"); }));
        ASSERT_TRUE(Run("tap TabToContinue"));
        EXPECT_EQ(ActiveScene(), "GamePlayMars");
        EXPECT_EQ(_Constants::level, c.chosen) << "play starts the level shown chosen";
    }
}

// ---- choosing a level ---------------------------------------------------------

TEST_F(LevelSelectionTest, ChoosingALevelHighlightsAndUncoversOnlyIt) {
    Prefs::SetInt(_Constants::LastLevelUnlockClassicMode, 10);
    Open(0);
    // The order goes up and then back down, ending on the level that was chosen at the start, so
    // both directions of moving the highlight are covered.
    for (int level : {4, 9, 1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(Run("tap LevelSelected" + std::to_string(level)));
        EXPECT_EQ(_Constants::level, level);
        EXPECT_EQ(ShownLevels("hover"), std::vector<int>{level});
        std::vector<int> covered = Levels(1, 10);
        std::erase(covered, level);
        EXPECT_EQ(ShownLevels("cover"), covered);
    }
}

TEST_F(LevelSelectionTest, LockedLevelTakesNoTapAndNoKey) {
    // With count 2, level 3 is the first locked level and level 2 the last open one, which puts
    // the taps and keys on either side of the boundary.
    Prefs::SetInt(_Constants::LastLevelUnlockClassicMode, 2);
    Open(0);
    TouchCentreOf("LevelSelected3");
    EXPECT_EQ(_Constants::level, 1);
    EXPECT_EQ(ShownLevels("hover"), std::vector<int>{1});
    EXPECT_FALSE(Run("tap LevelSelected3")) << "the lock lies over the button";

    // The key press itself is delivered, so Run reports success even though the level is refused;
    // the chosen level is what tells. Alpha2 then shows that number keys do work for an open
    // level.
    EXPECT_TRUE(Run("key Alpha3"));
    EXPECT_EQ(_Constants::level, 1);
    EXPECT_TRUE(Run("key Alpha2"));
    EXPECT_EQ(_Constants::level, 2);
}

// ---- play and back --------------------------------------------------------------

TEST_F(LevelSelectionTest, PlayStoresNothingNewAndLoadsTheModesLevelScene) {
    struct Case {
        int mode;
        const char* scene;
    };
    for (const Case& c : {Case{0, "GamePlay"}, Case{1, "GamePlay"}, Case{2, "GamePlayMars"}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        Prefs::SetStore(nullptr);
        // The key is dereferenced unchecked, so the cases must be modes that have a count key.
        // Count 5 leaves level 3 open for the tap that follows.
        Prefs::SetInt(*_Constants::UnlockedLevelCountKey(c.mode), 5);
        Open(c.mode);
        ASSERT_TRUE(Run("tap LevelSelected3"));
        ASSERT_TRUE(Run("tap Play"));
        EXPECT_TRUE(Shown("loading"));
        ASSERT_TRUE(FramesUntil([] { return Shown("TabToContinue"); }));
        ASSERT_TRUE(Run("tap TabToContinue"));
        EXPECT_EQ(ActiveScene(), c.scene);
        // Looks for an object belonging to the level scene as well, so the name of the active
        // scene is not the sole evidence that it loaded.
        EXPECT_NE(engine::GameObject::Find(std::string("level-scene-") + c.scene), nullptr);
        EXPECT_EQ(_Constants::level, 3);
    }
}

TEST_F(LevelSelectionTest, BackButtonAndBackKeyReturnToModeSelection) {
    for (const char* line : {"tap Back", "key Escape"}) {
        SCOPED_TRACE(line);
        Open(0);
        ASSERT_TRUE(Run(line));
        ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "ModeSelection"; }, 10));
    }
}

TEST_F(LevelSelectionTest, BackKeyIsIgnoredUnderTheLoadingOverlay) {
    // Set before Play, so that the level load is held and the overlay is still up when Escape
    // arrives.
    holdLevelScenes = true;
    Open(0);
    ASSERT_TRUE(Run("tap Play"));
    ASSERT_TRUE(Run("key Escape"));
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(ActiveScene(), "LevelSelection");
    EXPECT_TRUE(Shown("loading"));
}

// ---- the watch-video unlock ---------------------------------------------------------

TEST_F(LevelSelectionTest, WatchVideoWithoutAVideoWritesNothingAndArmsTheNetworks) {
    Open(0);
    // Drops the calls recorded while the scene opened, so the load request found below must come
    // from the tap.
    fakes.ClearCalls();
    ASSERT_TRUE(Run("tap WatchVideoToUnlock2"));
    EXPECT_FALSE(Prefs::HasKey("Level2"));
    EXPECT_TRUE(fakes.video->shows.empty());
    EXPECT_EQ(fakes.applovin->rewardedShows, 0);
    // The question itself asks both networks to load for next time.
    const std::vector<std::string>& calls = fakes.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "AppLovin.LoadRewardedInterstitial"), calls.end());
    EXPECT_EQ(ShownLevels("lock"), Levels(2, 10));
}

TEST_F(LevelSelectionTest, WatchVideoWritesTheKeyBeforeTheVideoAndTheResultPaysByTheAdRules) {
    struct Case {
        ShowResult result;
        std::optional<int> request;  // "LevelUnlockRequest" left by the classic main menu
        std::map<std::string, int> paid;
    };
    const Case cases[] = {
        {ShowResult::Finished, std::nullopt, {{"TotalCash", 500}}},
        {ShowResult::Skipped, std::nullopt, {}},
        {ShowResult::Failed, std::nullopt, {}},
        // A pending mission unlock is granted instead of cash (and then spent).
        {ShowResult::Finished, 5, {{"Level_5", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        Prefs::SetStore(nullptr);
        if (c.request) Prefs::SetInt("LevelUnlockRequest", *c.request);
        Open(0);
        fakes.video->shows.clear();
        fakes.video->SetReady("rewardedVideo", true);
        // Both networks have a video ready, yet the show is expected from the video network.
        fakes.applovin->rewardedReady = true;
        bool keyBeforeVideo = false;
        // The store is read at the very moment the show is called. A check after the tap could not
        // tell whether the key was written before or after the video started.
        fakes.log->onCall = [&](const std::string& call) {
            if (call.find("Video.Show") == 0) keyBeforeVideo = Prefs::GetInt("Level2", 0) == 1;
        };
        ASSERT_TRUE(Run("tap WatchVideoToUnlock2"));
        // The hook holds a reference to a local of this loop pass, so it is removed before that
        // variable goes away.
        fakes.log->onCall = nullptr;
        ASSERT_EQ(fakes.video->shows.size(), 1u);
        EXPECT_EQ(fakes.video->shows[0].placement, "rewardedVideo");
        EXPECT_TRUE(keyBeforeVideo);

        // Taken after the tap, so "Level2" is already in it and does not count as part of the
        // pay-out.
        std::map<std::string, int> before = StoreInts();
        ASSERT_TRUE(fakes.video->Finish(c.result));
        std::map<std::string, int> after = StoreInts();
        EXPECT_EQ(after["Level2"], 1) << "the unlock flag stays whatever the video did";
        std::map<std::string, int> changed;
        // Collects keys that are new or have a new value, such as "TotalCash" at 500 after a
        // finished video. A removed key would not show up here, so the spent request is checked
        // separately below.
        for (const auto& [key, value] : after)
            if (!before.count(key) || before[key] != value) changed[key] = value;
        EXPECT_EQ(changed, c.paid);
        EXPECT_EQ(Prefs::HasKey("LevelUnlockRequest"), false);
    }
}

TEST_F(LevelSelectionTest, WatchVideoOpensTheLevelNowAndOnLaterVisits) {
    Open(0);
    fakes.applovin->rewardedReady = true;  // available, though the video network has nothing
    ASSERT_TRUE(Run("tap WatchVideoToUnlock4"));
    EXPECT_EQ(Prefs::GetInt("Level4", 0), 1);
    // Level 5 (key "Level4") is uncovered; every other level shows its badge
    // (level 1's inside its cover, which is hidden: level 1 is the chosen one).
    EXPECT_FALSE(Shown("cover5"));
    EXPECT_EQ(ShownLevels("videoBadge"), (std::vector<int>{2, 3, 4, 6, 7, 8, 9, 10}));
    // activeSelf reads the badge's own switch whatever its parents do. That separates level 1,
    // whose badge is on inside a hidden cover, from level 5, whose badge is itself switched off.
    EXPECT_TRUE(Named("videoBadge1")->activeSelf());
    EXPECT_FALSE(Named("videoBadge5")->activeSelf());
    std::vector<int> locked = {2, 3, 4, 6, 7, 8, 9, 10};
    EXPECT_EQ(ShownLevels("lock"), locked) << "the level opened by the video loses its lock marker";
    // Only the video network is asked to show; it has nothing, so the show fails and pays nothing.
    const std::vector<std::string>& calls = fakes.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Video.Show(rewardedVideo)"), calls.end());
    EXPECT_EQ(fakes.applovin->rewardedShows, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Video failed to show"));
    EXPECT_FALSE(Prefs::HasKey("TotalCash"));

    // The store is not reset between the two visits, so the flag written by the first is what
    // opens level 5 here.
    Open(0);  // a later visit
    EXPECT_EQ(ShownLevels("lock"), locked) << "the flag keeps the level open";
}

// Every level's flag is read, the first and the last included: any value but 0 opens it.
TEST_F(LevelSelectionTest, LockingLevelWithoutAVideoCoversEveryUnflaggedLevel) {
    Open(0);
    // The flags are set after the scene has opened, so it is the direct call below that must read
    // them. Keys count from zero: "Level0", "Level4" and "Level9" uncover levels 1, 5 and 10.
    Prefs::SetInt("Level0", 1);
    Prefs::SetInt("Level4", 1);
    Prefs::SetInt("Level9", 3);
    Screen()->LockingLevel();
    EXPECT_EQ(ShownLevels("cover"), (std::vector<int>{2, 3, 4, 6, 7, 8, 9}));
    EXPECT_TRUE(ShownLevels("videoBadge").empty());
    // The field keeps the last key the loop built, which shows that the loop reached the tenth
    // level.
    EXPECT_EQ(Screen()->levelNumber, "Level9");
}

// ---- lists indexed by stored or session values ---------------------------------------

TEST_F(LevelSelectionTest, HighlightOutsideTheListIsLoggedAndSkipped) {
    // 0 and 11 lie just outside the valid 1 to 10, the others far outside. Unlike a locked level
    // within the range, these get no other level highlighted in their place.
    for (int level : {0, 11, -3, 1000}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Prefs::SetStore(nullptr);
        // Without this, the message logged by the previous value would satisfy the check for this
        // one.
        log.Clear();
        Open(1, level);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no highlight for level"));
        EXPECT_TRUE(ShownLevels("hover").empty());
        // The rest of the start-up ran.
        EXPECT_EQ(Prefs::GetInt("LastLevelUnLock", 0), 1);
        EXPECT_EQ(ShownLevels("lock"), Levels(2, 10));
    }
}

TEST_F(LevelSelectionTest, MissingButtonsAndHighlightsAreLoggedAndSkipped) {
    Prefs::SetInt(_Constants::LastLevelUnlockClassicMode, 10);
    LevelSelection* screen = Open(0);
    engine::Destroy(Named("LevelSelected6"));
    screen->hover.pop_back();  // no highlight for level 10
    // Runs a frame after the button is destroyed, before the cases go looking for it.
    engine.Frame(kFrame);

    struct Case {
        int level;
        const char* logged;
    };
    for (const Case& c : {Case{6, "button for level 6 is missing"}, Case{10, "no highlight for level 10"},
                          Case{0, "no button for level 0"}, Case{12, "no button for level 12"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        log.Clear();
        screen->LevelSelected(c.level);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        // The requested level is stored even when its button or highlight is missing, and even
        // when it is out of range. The earlier highlight goes out as well, so nothing is left
        // highlighted.
        EXPECT_EQ(_Constants::level, c.level);
        EXPECT_TRUE(ShownLevels("hover").empty());
    }
    // The rest still works.
    screen->LevelSelected(3);
    EXPECT_EQ(ShownLevels("hover"), std::vector<int>{3});

    // Case 6 above looked for the same message, so the log is emptied to prove that LockingLevel
    // reports the missing button itself.
    log.Clear();
    screen->LockingLevel();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "button for level 6 is missing"));
}

}  // namespace
}  // namespace level_selection_test
