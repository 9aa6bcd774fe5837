// The clock the daily reward calendar reads: local dates from the system
// clock, and the test pin that sets a date or an instant.
#include "engine/services/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/services/tz_guard.h"

namespace engine {
namespace {

using engine::testing::TzGuard;
using namespace std::chrono_literals;

// Checks Clock against the real system clock, against pinned calendar dates and against pinned
// instants. The pin belongs to Clock's static interface and not to a test object, so TearDown
// clears it and turns stderr logging back on before the next test. Tests that compare across zones
// create a TzGuard first, so that the pin is made and read back in the same zone.
class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override {
        Clock::ClearTest();
        Log::SetStderr(true);
    }
};

// 2024-05-14 23:30:00 UTC.
const Clock::TimePoint kLateOn14May = std::chrono::sys_days{std::chrono::year{2024} / 5 / 14} + 23h + 30min;

TEST_F(ClockTest, UnpinnedClockFollowsTheSystemClock) {
    Clock::ClearTest();
    EXPECT_FALSE(Clock::IsPinned());
    // Two system readings around the call bound the result, so no tolerance is needed.
    const auto before = std::chrono::system_clock::now();
    const auto now = Clock::Now();
    const auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_F(ClockTest, TestDateIsTodayInEveryZone) {
    const std::vector<LocalDate> dates = {
        {14, 5, 2024}, {29, 2, 2024}, {29, 2, 2000},  {31, 12, 1999},
        {1, 1, 2030},  {30, 6, 2025}, {31, 10, 2021},
    };
    // POSIX signs run backwards: "ABC-13" is 13 hours ahead of UTC and "XYZ+11" is 11 hours
    // behind. The last zone has daylight saving, and 31 October 2021 above is the Sunday on which
    // its clocks go back.
    for (const char* zone : {"UTC0", "ABC-13", "XYZ+11", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        TzGuard tz(zone);
        for (const LocalDate& d : dates) {
            Clock::SetTestDate(d.day, d.month, d.year);
            EXPECT_TRUE(Clock::IsPinned());
            EXPECT_EQ(Clock::Today(), d) << zone;
            EXPECT_EQ(Clock::Day(), d.day);
            EXPECT_EQ(Clock::Month(), d.month);
            EXPECT_EQ(Clock::Year(), d.year);
        }
    }
}

TEST_F(ClockTest, DatesAreLocalNotUtc) {
    struct Case {
        const char* zone;
        LocalDate expected;
    };
    const std::vector<Case> cases = {
        {"UTC0", {14, 5, 2024}},
        {"ABC-2", {15, 5, 2024}},  // two hours east: already 01:30 on the 15th
        {"XYZ+2", {14, 5, 2024}},
    };
    for (const Case& c : cases) {
        TzGuard tz(c.zone);
        Clock::SetTestNow(kLateOn14May);
        EXPECT_EQ(Clock::Today(), c.expected) << c.zone;
        // The pinned instant is the same in each zone; the zone changes the calendar date but not
        // the UTC seconds.
        EXPECT_EQ(Clock::NowUtcSeconds(),
                  std::chrono::floor<std::chrono::seconds>(kLateOn14May.time_since_epoch()).count());
    }
}

TEST_F(ClockTest, AdvancingAPinnedClockCrossesMonthAndYearEnds) {
    TzGuard tz("UTC0");
    Clock::SetTestDate(31, 12, 2023);
    Clock::AdvanceTest(24h);
    EXPECT_EQ(Clock::Today(), (LocalDate{1, 1, 2024}));
    // From 1 January, 31 days reach 1 February and 28 more reach the 29th, which exists because
    // 2024 is a leap year. Going back 60 days then undoes both steps.
    Clock::AdvanceTest(24h * 59);
    EXPECT_EQ(Clock::Today(), (LocalDate{29, 2, 2024}));
    Clock::AdvanceTest(-24h * 60);
    EXPECT_EQ(Clock::Today(), (LocalDate{31, 12, 2023}));
}

TEST_F(ClockTest, ImpossibleTestDatesAreRefused) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, unlike 2000 in the test
    // above. 1 January 1969 is a real day, yet it is refused too.
    const std::vector<LocalDate> bad = {
        {30, 2, 2024}, {29, 2, 2023}, {29, 2, 1900}, {31, 4, 2024}, {0, 1, 2024},
        {32, 1, 2024}, {1, 0, 2024},  {1, 13, 2024}, {1, 1, 1969},
    };
    Clock::SetTestDate(14, 5, 2024);
    for (const LocalDate& d : bad) {
        LogCapture log;
        // In a debug build the call runs in a child process that dies, so this process's pin is
        // never touched. With NDEBUG it runs right here, which is why the checks on the kept date
        // and the log apply only then.
        EXPECT_DEBUG_DEATH(Clock::SetTestDate(d.day, d.month, d.year), "give a real date");
#ifdef NDEBUG
        EXPECT_EQ(Clock::Today(), (LocalDate{14, 5, 2024})) << d.day << "." << d.month << "." << d.year;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "does not exist"));
#endif
    }
}

}  // namespace
}  // namespace engine
