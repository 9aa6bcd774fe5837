// The gun sway's degree arithmetic: the wrap of the difference, the bounded
// turn and the smoothing that never passes its target.
#include <gtest/gtest.h>

#include "game/props/sway_angles.h"

namespace {

TEST(SwayAngles, DifferenceWrapsIntoHalfTurns) {
    struct Case {
        float a, b, want;
    };
    const Case cases[] = {
        {10, 20, 10},  {20, 10, -10},  {350, 10, 20},  {10, 350, -20},
        {0, 180, 180}, {0, 181, -179}, {-720, 30, 30}, {90, 90, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SwayAngles::Difference(c.a, c.b), c.want, 1e-4f) << c.a << " → " << c.b;
}

TEST(SwayAngles, MoveTowardsTakesTheShortWayAndStopsOnTheTarget) {
    EXPECT_NEAR(SwayAngles::MoveTowards(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(SwayAngles::MoveTowards(10, 350, 5), 5, 1e-4f);
    EXPECT_NEAR(SwayAngles::MoveTowards(350, 352, 5), 352, 1e-4f);
}

TEST(SwayAngles, SmoothDampClosesInWithoutPassingTheTarget) {
    float v = 0;
    float a = 0;
    for (int i = 0; i < 200; ++i) {
        a = SwayAngles::SmoothDamp(a, 30, v, 0.1f, 1.0f / 60);
        ASSERT_LE(a, 30.0f + 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(a, 30, 1e-3f);
    // Across the wrap: from 355 towards 5 it goes up through 360, not down.
    v = 0;
    const float next = SwayAngles::SmoothDamp(355, 5, v, 0.1f, 1.0f / 60);
    EXPECT_GT(next, 355);
    // A tiny smoothing time all but arrives in one frame.
    v = 0;
    const float lagging = SwayAngles::SmoothDamp(0, 1.5f, v, 0.001f, 1.0f / 60);
    EXPECT_GT(lagging, 1.49f);
    EXPECT_LT(lagging, 1.5f);
}

}  // namespace
