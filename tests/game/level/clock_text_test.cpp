// The clocks' minutes and seconds: two digits each, the seconds left over after
// the whole minutes, with the separator each clock asks for.
#include "game/level/clock_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockTextTest, WholeSecondsReadAsTwoDigitMinutesAndTheSecondsLeftOver) {
    struct Case {
        long wholeSeconds;
        const char* separator;
        const char* shown;
    };
    const Case cases[] = {
        {0, ":", "00:00"},   {20, ":", "00:20"},      {59, ":", "00:59"},       {60, ":", "01:00"},
        {125, ":", "02:05"}, {100, " : ", "01 : 40"}, {3599, " : ", "59 : 59"}, {6000, ":", "100:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClockText::MinutesSeconds(c.wholeSeconds, c.separator), c.shown) << c.wholeSeconds << " s";
}

}  // namespace
