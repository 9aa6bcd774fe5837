// The ease the animations share: flat at both ends, symmetric about the middle,
// and held to [0, 1] outside it.
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace {

TEST(MathTest, SmoothStepEasesInAndOutAndHoldsOutsideZeroToOne) {
    struct Point {
        float t, eased;
    };
    const Point points[] = {
        {-2.0f, 0.0f},     {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f},
        {0.75f, 0.84375f}, {1.0f, 1.0f}, {3.0f, 1.0f},
    };
    for (const Point& p : points) EXPECT_FLOAT_EQ(engine::math::SmoothStep01(p.t), p.eased) << "t = " << p.t;
    // Slow at both ends: the first and last tenth move less than a straight line would.
    EXPECT_LT(engine::math::SmoothStep01(0.1f), 0.1f);
    EXPECT_GT(engine::math::SmoothStep01(0.9f), 0.9f);
}

}  // namespace
