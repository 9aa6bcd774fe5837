// The device's wall clock: the local date the daily reward calendar reads
// (day of month, month, year) and the time point that notifications and
// analytics stamp. Tests and tools can pin it to a chosen date or instant.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// A calendar date in local time.
struct LocalDate {
    int day = 1;    // day of the month, 1..31
    int month = 1;  // 1..12
    int year = 1970;
    bool operator==(const LocalDate&) const = default;
};

class Clock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// The current instant: the system clock, or the test instant when one is set.
    static TimePoint Now();
    /// Now() as whole seconds since 1970-01-01 UTC (rounded down).
    static int64_t NowUtcSeconds();
    /// Today's date in local time (the TZ of the process).
    static LocalDate Today();
    static int Day() { return Today().day; }
    static int Month() { return Today().month; }
    static int Year() { return Today().year; }

    /// The local date of `instant`.
    static LocalDate LocalDateOf(TimePoint instant);
    /// Whole seconds since 1970-01-01 UTC of `instant` (rounded down).
    static int64_t UtcSeconds(TimePoint instant);

    /// Pins the clock to 12:00:00 local time on the given date (month 1..12,
    /// year 1970..9999, a day that exists in that month). An impossible date
    /// is a programmer mistake: it asserts, and in builds without asserts it
    /// is logged and the clock is left as it was.
    static void SetTestDate(int day, int month, int year);
    /// Pins the clock to `instant`.
    static void SetTestNow(TimePoint instant);
    /// Moves a pinned clock on by `seconds` (may be negative); asserts when
    /// the clock is not pinned.
    static void AdvanceTest(std::chrono::seconds seconds);
    /// Back to the system clock.
    static void ClearTest();
    static bool IsPinned();

    /// Days in `month` (1..12) of `year`, leap years included; 0 for a bad month.
    static int DaysInMonth(int month, int year);
};

}  // namespace engine
