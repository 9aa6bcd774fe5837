// Local notifications: the daily reward calendar cancels the old reminders
// and schedules 90 new ones at each claim. The list is kept in the preference
// store under one key, so it survives restarts; due times are absolute UTC
// seconds. While the game runs, the services system shows those that come due
// through the backend; `ridgefire --notifications` prints the list.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/services/clock.h"
#include "engine/services/notification.h"

namespace engine {

/// Static access to the pending notifications in the current preference
/// store (Prefs). Main thread only.
class Notifications {
  public:
    /// The preference key that holds the list.
    static constexpr std::string_view kPrefsKey = "Notifications.Pending";
    /// Longest delay accepted: about 100 years.
    static constexpr double kMaxDelaySeconds = 100.0 * 365.25 * 24 * 3600;

    /// Schedules a notification `delaySeconds` from Clock::Now() (rounded to
    /// whole seconds). A negative delay makes it due at once (a warning is
    /// logged); a delay that is not a number or above kMaxDelaySeconds is
    /// logged and nothing is scheduled (false).
    static bool Schedule(std::string_view title, std::string_view message, double delaySeconds,
                         std::string_view smallIcon = {}, std::string_view largeIcon = {},
                         Color colour = Color::White());
    /// Removes every pending notification.
    static void CancelAll();
    /// Every pending notification, sorted by due time (equal times keep the
    /// order they were scheduled in). A stored list that is partly or wholly
    /// unreadable is logged once and stored again without what was dropped.
    static std::vector<Notification> Pending();
    /// Removes and returns, in due order, the notifications due at or before `now`.
    static std::vector<Notification> TakeDue(Clock::TimePoint now);
    /// TakeDue(Clock::Now()): each one due at or after `shownFromUtcSeconds`
    /// is shown through the current service backend; older ones (due while
    /// the game was not running) are dropped with one info line. Returns how
    /// many were shown.
    static int ShowDue(int64_t shownFromUtcSeconds = std::numeric_limits<int64_t>::min());

    /// "YYYY-MM-DD HH:MM  title — message" with the due time in local time;
    /// line breaks and tabs in the texts become spaces so it stays one line.
    static std::string FormatLine(const Notification& notification);
    /// FormatLine() of each, in the given order (what --notifications prints).
    static std::vector<std::string> FormatList(const std::vector<Notification>& notifications);

    /// The stored text of `notifications`: a header line, then one line per
    /// notification of tab-separated fields (due, r, g, b, a, title, message,
    /// small icon, large icon) with `\`, tab, line feed and carriage return
    /// escaped as \\, \t, \n, \r.
    static std::string Serialise(const std::vector<Notification>& notifications);
    /// Reads Serialise() text back. An unknown header drops the whole text and
    /// a malformed line drops that line; one error line says what was
    /// dropped, and `damaged` (when given) is set.
    static std::vector<Notification> Parse(std::string_view text, bool* damaged = nullptr);
};

}  // namespace engine
