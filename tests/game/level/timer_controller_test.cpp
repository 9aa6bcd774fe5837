// The armed countdown display: hidden until armed, two-digit minutes and
// seconds with halves rounded to even, hidden again once the time is gone.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/timer_controller.h"

namespace {

// Steps an engine by hand, one fixed frame at a time, and checks the panel and label that a
// TimerController drives. Arm sets the time and the flag through the static instance, and the next
// frame already takes its own length off that time before the label is read.
constexpr float kFrame = 1.0f / 64.0f;

class TimerControllerTest : public testing::Test {
  protected:
    TimerControllerTest() {
        panel = engine::GameObject::CreateWith<engine::RectTransform>("CountdownPanel");
        text = engine::GameObject::CreateWith<engine::RectTransform>("CountdownText", &panel->transform())
                   ->AddComponent<engine::Text>();
        countdown = engine::GameObject::Create("Countdown")->AddComponent<TimerController>();
        countdown->TimerText = text;
        countdown->TimerObject = panel;
    }

    void Arm(float seconds) {
        TimerController::instance->time = seconds;
        TimerController::instance->isTime = true;
    }

    // As a member it is constructed before the constructor body runs, so the engine exists when
    // the objects are created.
    engine::Engine engine;
    engine::GameObject* panel = nullptr;
    engine::Text* text = nullptr;
    TimerController* countdown = nullptr;
};

TEST_F(TimerControllerTest, HiddenUntilArmedThenShowsTheTimeAndHidesWhenItRunsOut) {
    ASSERT_EQ(TimerController::instance.get(), countdown);
    engine.RunFrames(3, kFrame);
    EXPECT_FALSE(panel->activeSelf());

    Arm(20);
    engine.Frame(kFrame);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "00:20");

    // 20.5 seconds is 1312 frames of 1/64, more than the 19.98 left, so the time ends near -0.52.
    engine.RunFrames(static_cast<int>(20.5f / kFrame), kFrame);
    EXPECT_LT(countdown->time, 0.0f);
    EXPECT_FALSE(panel->activeSelf());
    engine.RunFrames(10, kFrame);
    EXPECT_FALSE(panel->activeSelf()) << "it stays armed but hidden";

    // Arming again after the time ran out must bring the panel back. One frame leaves 4.98, which
    // rounds to 5.
    Arm(5);
    engine.Frame(kFrame);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "00:05");
}

struct ShownCase {
    float timeLeftAfterFrame;
    const char* shown;
};

class CountdownTextTest : public TimerControllerTest, public testing::WithParamInterface<ShownCase> {};

TEST_P(CountdownTextTest, WritesMinutesAndRoundedSeconds) {
    // Adds the frame that is about to be taken off. 1/64 and the case values are exact in binary,
    // so 2.5 arrives as a true half and goes to the even 2, while 3.5 goes to 4.
    Arm(GetParam().timeLeftAfterFrame + kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(text->text, GetParam().shown) << GetParam().timeLeftAfterFrame << " s left";
}

// 59.75 must give "01:00" and not "00:60", so the rounding has to come before the minutes are
// split off.
INSTANTIATE_TEST_SUITE_P(Times, CountdownTextTest,
                         testing::Values(ShownCase{65.25f, "01:05"}, ShownCase{2.5f, "00:02"},
                                         ShownCase{3.5f, "00:04"}, ShownCase{9.75f, "00:10"},
                                         ShownCase{125.0f, "02:05"}, ShownCase{0.25f, "00:00"},
                                         ShownCase{59.75f, "01:00"}, ShownCase{119.5f, "02:00"}));

}  // namespace
