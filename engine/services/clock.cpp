// The wall clock and its test pin. Local dates go through localtime_r and
// mktime, so they follow the TZ setting of the process like the rest of the
// device does.
#include "engine/services/clock.h"

#include <cassert>
#include <ctime>
#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace {

// Main thread only, like every caller of the clock.
std::optional<Clock::TimePoint> pinned;

}  // namespace

Clock::TimePoint Clock::Now() {
    return pinned ? *pinned : std::chrono::system_clock::now();
}

int64_t Clock::UtcSeconds(TimePoint instant) {
    return std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch()).count();
}

int64_t Clock::NowUtcSeconds() {
    return UtcSeconds(Now());
}

LocalDate Clock::LocalDateOf(TimePoint instant) {
    const std::time_t t = static_cast<std::time_t>(UtcSeconds(instant));
    std::tm local{};
    if (!localtime_r(&t, &local)) {
        Log::Error("SERVICES: the local date of {} seconds cannot be worked out", static_cast<long long>(t));
        return {};
    }
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

LocalDate Clock::Today() {
    return LocalDateOf(Now());
}

int Clock::DaysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

void Clock::SetTestDate(int day, int month, int year) {
    const bool valid = year >= 1970 && year <= 9999 && day >= 1 && day <= DaysInMonth(month, year);
    assert(valid &&
           "Clock::SetTestDate: give a real date (day 1..31 as the month has, month 1..12, year 1970..9999)");
    if (!valid) {
        Log::Error("SERVICES: test date {}-{}-{} does not exist; the clock is unchanged", year, month, day);
        return;
    }
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = 12;
    local.tm_isdst = -1;  // let the zone decide whether summer time applies
    const std::time_t t = std::mktime(&local);
    pinned = std::chrono::system_clock::from_time_t(t);
}

void Clock::SetTestNow(TimePoint instant) {
    pinned = instant;
}

void Clock::AdvanceTest(std::chrono::seconds seconds) {
    assert(pinned && "Clock::AdvanceTest: pin the clock first (SetTestDate or SetTestNow)");
    if (pinned) *pinned += seconds;
}

void Clock::ClearTest() {
    pinned.reset();
}

bool Clock::IsPinned() {
    return pinned.has_value();
}

}  // namespace engine
