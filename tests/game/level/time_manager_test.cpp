// The level timer: the limit by level in the objective dialog, the classic
// mode's missing countdown, the last-30-seconds pulse, and the time-up that
// fails the level once, with the time-up dialog and never the failed one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "level_test_scene.h"

namespace {

using engine::Time;
using level_test::ActionProbe;
using level_test::LevelSceneTest;

// These tests play a level and read back what the timer leaves behind: its own count, the label
// texts, the pulse component and the shared outcome flags. Settings that the build or the first
// Start reads, such as mode, level and `def`, are put in place before the scene loads, since a
// later change would miss them. From there a test either runs frames of 1/64 s or writes the
// timer's count directly to jump near a boundary.
class TimeManagerTest : public LevelSceneTest {};

struct LimitCase {
    int level;
    float seconds;
    const char* objectiveText;
};

// Each case is compared exactly, both as seconds and as the text built from them: 250 s is 4
// minutes and 10 seconds, hence "4:10 min.".
class TimeLimitTest : public TimeManagerTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(TimeLimitTest, ObjectiveDialogShowsTheLevelsLimit) {
    const LimitCase& c = GetParam();
    _Constants::ModeSelected = 1;
    _Constants::level = c.level;
    // Level 11 needs an eleventh start point and enemy group, one more than the defaults in `def`.
    // BuildLevel reads these counts at load, so they come before StartLevel.
    def.startPoints = def.enemyGroups = 11;
    for (int s = 2; s <= 7; ++s) engine::Prefs::SetInt("Sniper" + std::to_string(s), 1);
    StartLevel();
    EXPECT_EQ(level.timer->levelTime, c.seconds);
    EXPECT_EQ(level.widgets.objectiveTime->text, c.objectiveText);
    EXPECT_TRUE(level.timerPanel->activeSelf());
}

// Levels 1 to 10 ignore `def.levelTime`. Level 11 is the first to use it, and its default of 95 s
// reads as 1:35.
INSTANTIATE_TEST_SUITE_P(Levels, TimeLimitTest,
                         testing::Values(LimitCase{1, 120, "2:00 min."}, LimitCase{2, 150, "2:30 min."},
                                         LimitCase{3, 150, "2:30 min."}, LimitCase{4, 180, "3:00 min."},
                                         LimitCase{5, 180, "3:00 min."}, LimitCase{6, 210, "3:30 min."},
                                         LimitCase{7, 210, "3:30 min."}, LimitCase{8, 250, "4:10 min."},
                                         LimitCase{9, 300, "5:00 min."}, LimitCase{10, 360, "6:00 min."},
                                         LimitCase{11, 95, "1:35 min."}));

TEST_F(TimeManagerTest, ClassicModeHasNoLimit) {
    _Constants::ModeSelected = 0;
    PlayLevel();
    EXPECT_EQ(level.widgets.objectiveTime->text, "INFINITY");
    EXPECT_FALSE(level.timerPanel->activeSelf());
    const float before = level.timer->timer;
    // 200 s outlasts the 2:00 that the counting modes show in TimeUpTest, so a countdown running
    // unseen would have reached its end here.
    RunFor(200.0f);
    EXPECT_EQ(level.timer->timer, before);
    EXPECT_FALSE(_Constants::timeUp);
    EXPECT_FALSE(level.widgets.timeUp->activeSelf());
}

TEST_F(TimeManagerTest, LevelStartClearsTheOutcomeFlags) {
    _Constants::ModeSelected = 1;
    // The flags are static and outlive a scene load. They are raised after the fixture's
    // constructor has reset the session, so only the level's own start can clear them.
    _Constants::timeUp = true;
    _Constants::GameFailed = true;
    StartLevel();
    EXPECT_FALSE(_Constants::timeUp);
    EXPECT_FALSE(_Constants::GameFailed);
}

class TimeUpTest : public TimeManagerTest, public testing::WithParamInterface<int> {};

TEST_P(TimeUpTest, RunningOutFailsTheLevelOnceWithTheTimeUpDialog) {
    _Constants::ModeSelected = GetParam();
    // The probe subscribes after the fixture's ClearAll and before the load, so it hears an event
    // raised at any time in the level.
    ActionProbe failed(_EventManager::GameFailed);
    bool timeUpWhenRaised = false;
    failed.onFire = [&] { timeUpWhenRaised = _Constants::timeUp; };
    PlayLevel(GetParam() == 2 ? "GamePlayMars" : "GamePlay");
    EXPECT_EQ(level.widgets.objectiveTime->text, "2:00 min.");

    // 118.9 s rounds up to 7610 frames, or 118.906 s, which leaves a little over one second of the
    // 120. The next 13 frames take it to about 0.9 s, and the level fails there, not at zero.
    RunFor(118.9f);
    EXPECT_EQ(failed.count, 0);
    EXPECT_EQ(level.widgets.timerText->text, "0 : 1");
    RunFor(0.2f);  // fewer than one whole second left
    EXPECT_EQ(failed.count, 1);
    EXPECT_TRUE(timeUpWhenRaised) << "timeUp is set before GameFailed is raised";
    EXPECT_EQ(level.widgets.timerText->text, "0 : 0");

    // Frames are counted in real time, so these two seconds pass even with the time scale at 0.
    // They leave room for a second failure or a late failed dialog to show itself.
    RunFor(2.0f);
    EXPECT_EQ(failed.count, 1) << "time-up happens once";
    EXPECT_TRUE(level.widgets.timeUp->activeSelf());
    EXPECT_FALSE(level.widgets.failed->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(CountingModes, TimeUpTest, testing::Values(1, 2));

// StartLevel leaves the objective dialog unconfirmed, unlike PlayLevel. The count goes from 120 to
// 118.5 and then holds for the remaining half second; the label drops the fraction, so 118 s reads
// "1 : 58". The tolerance of 0.05 s covers about three frames.
TEST_F(TimeManagerTest, CountdownStandsStillWhileTheLevelIsFrozen) {
    _Constants::ModeSelected = 1;
    StartLevel();
    RunFor(2.0f);  // 1.5 s run, then the objective dialog freezes the level
    EXPECT_NEAR(level.timer->timer, 118.5f, 0.05f);
    EXPECT_EQ(level.widgets.timerText->text, "1 : 58");
}

TEST_F(TimeManagerTest, CountdownStopsOnceTheLevelHasFailed) {
    _Constants::ModeSelected = 1;
    PlayLevel();
    RunFor(1.0f);
    // Only the flag is set and the event is not raised, so the countdown has to look at the flag
    // itself to stop.
    _Constants::GameFailed = true;
    const float frozen = level.timer->timer;
    const std::string shown = level.widgets.timerText->text;
    RunFor(5.0f);
    EXPECT_EQ(level.timer->timer, frozen);
    EXPECT_EQ(level.widgets.timerText->text, shown);
}

struct PulseCase {
    float secondsLeft;
    bool pulsing;
};

class TimerPulseTest : public TimeManagerTest, public testing::WithParamInterface<PulseCase> {};

TEST_P(TimerPulseTest, PulsesInTheLastThirtySeconds) {
    _Constants::ModeSelected = 1;
    PlayLevel();
    // The half second also keeps the one frame that follows from crossing into the next second:
    // 30.5 becomes about 30.48 and still counts as 30.
    level.timer->timer = GetParam().secondsLeft + 0.5f;  // half a second into that whole second
    Frames(1);
    EXPECT_EQ(level.pulse->enabled(), GetParam().pulsing) << GetParam().secondsLeft << " s left";
}

// 31 and 30 sit on either side of the limit. 60 and 90 have seconds parts of 0 and 30, so a pulse
// decided by that part alone, without the minutes, would wrongly beat there.
INSTANTIATE_TEST_SUITE_P(SecondsLeft, TimerPulseTest,
                         testing::Values(PulseCase{31, false}, PulseCase{30, true}, PulseCase{12, true},
                                         PulseCase{60, false}, PulseCase{90, false}));

TEST_F(TimeManagerTest, PulseRestoresTheLabelWhenSwitchedOff) {
    _Constants::ModeSelected = 1;
    PlayLevel();
    level.timer->timer = 20.5f;
    RunFor(0.3f);
    EXPECT_NE(level.widgets.timerText->transform().localScale(), engine::Vector3(1, 1, 1)) << "it beats";
    EXPECT_LT(level.widgets.timerText->color.g, engine::Color::White().g);
    // Putting the count back above 30 s ends the pulse in the middle of a beat, so scale and
    // colour have to be restored and not merely left where the beat had them.
    level.timer->timer = 40.5f;
    Frames(1);
    EXPECT_FALSE(level.pulse->enabled());
    EXPECT_EQ(level.widgets.timerText->transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(level.widgets.timerText->color.g, engine::Color::White().g) << "and its colour";
}

}  // namespace
