// Local notifications kept in the preference store: order by due time,
// surviving a restart of the store, cancel all, taking the due ones, bad
// delays and bad stored text, the --notifications lines, and showing due ones
// through the backend while the engine runs.
#include "engine/services/notifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/services/clock.h"
#include "engine/services/headless_service_backend.h"
#include "engine/services/services.h"
#include "engine/services/services_system.h"
#include "tests/engine/services/scratch_folder.h"
#include "tests/engine/services/tz_guard.h"

namespace engine {
namespace {

using engine::testing::ScratchFolder;
using engine::testing::TzGuard;
using namespace std::chrono_literals;

// 2024-05-14 12:00:00 UTC.
const Clock::TimePoint kClaim = std::chrono::sys_days{std::chrono::year{2024} / 5 / 14} + 12h;
// Expected due times are written as this base plus whole seconds, so 8 hours after the claim is
// kClaimSeconds + 28800.
const int64_t kClaimSeconds = Clock::UtcSeconds(kClaim);

// Seconds, as a double because Schedule takes its delay in fractional seconds.
constexpr double kHour = 3600;
const Color kYellow = Color::Yellow();

// Keeps the list's own order, so one comparison checks both which notifications are present and
// how they are sorted.
std::vector<std::string> Titles(const std::vector<Notification>& list) {
    std::vector<std::string> titles;
    for (const Notification& n : list) titles.push_back(n.title);
    return titles;
}

// The same for due times, which shows ties that titles alone would not.
std::vector<int64_t> DueTimes(const std::vector<Notification>& list) {
    std::vector<int64_t> due;
    for (const Notification& n : list) due.push_back(n.dueUtcSeconds);
    return due;
}

// The store, the clock, the installed services and the stderr switch are process-wide, so each
// test starts from a fresh memory store and a fixed clock, and TearDown puts them back. Without
// that, one test's pending list or shifted clock would reach the next.
class NotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Prefs::SetStore(std::make_unique<MemoryPrefsStore>());
        // Time stands still at the claim unless a test moves it, which is what lets due times be
        // compared exactly.
        Clock::SetTestNow(kClaim);
    }
    void TearDown() override {
        Prefs::SetStore(nullptr);
        // Only the last test installs a backend, but clearing it here covers that test even when
        // an ASSERT ends it early.
        Services::Install(nullptr);
        Clock::ClearTest();
        Log::SetStderr(true);
    }
};

// Scheduled out of order on purpose. The two 8 hour entries share a due time, so only their
// scheduling order can decide which is listed first.
TEST_F(NotificationsTest, PendingIsSortedByDueTimeAndKeepsSchedulingOrderOnTies) {
    EXPECT_TRUE(Notifications::Schedule("day", "a day later", 24 * kHour));
    EXPECT_TRUE(Notifications::Schedule("morning", "8 hours", 8 * kHour));
    EXPECT_TRUE(Notifications::Schedule("noon", "12 hours", 12 * kHour));
    EXPECT_TRUE(Notifications::Schedule("morning again", "also 8 hours", 8 * kHour));
    // Due times are whole seconds and a fraction rounds up: 0.5 becomes claim + 1, so the
    // notification never comes due earlier than asked.
    EXPECT_TRUE(Notifications::Schedule("soon", "half a second rounds up", 0.5));

    const std::vector<Notification> pending = Notifications::Pending();
    EXPECT_EQ(Titles(pending), (std::vector<std::string>{"soon", "morning", "morning again", "noon", "day"}));
    EXPECT_EQ(DueTimes(pending),
              (std::vector<int64_t>{kClaimSeconds + 1, kClaimSeconds + 8 * 3600, kClaimSeconds + 8 * 3600,
                                    kClaimSeconds + 12 * 3600, kClaimSeconds + 24 * 3600}));
    // The key exists while something is pending; other tests check that it goes away once the list
    // is empty.
    EXPECT_TRUE(Prefs::HasKey(Notifications::kPrefsKey));
}

// Runs on a store backed by a file instead of the fixture's memory store, so the list has to make
// the trip through the saved text.
TEST_F(NotificationsTest, PendingNotificationsSurviveReopeningTheStore) {
    ScratchFolder folder;
    Prefs::SetStore(std::make_unique<SqlitePrefsStore>(folder.Path()));
    // Tabs separate the fields and newlines the entries of the stored text, and the backslash
    // starts an escape, so each of them inside a title must be escaped and restored. The last two
    // are non-ASCII UTF-8 and an empty field.
    const std::vector<std::string> awkward = {
        "CLAIM YOUR REWARD NOW!",   "tab\there", "line\nbreak\r\n", "back\\slash \\t not a tab",
        "\xe2\x80\x94 caf\xc3\xa9", "",
    };
    std::vector<Notification> expected;
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        Notification n;
        // One day apart in loop order, so expected is already sorted by due time and can be
        // compared with Pending() as a whole.
        n.dueUtcSeconds = kClaimSeconds + 24 * 3600 * static_cast<int64_t>(i + 1);
        n.title = awkward[i];
        // Pairs each title with the text from the other end of the list: the first title gets the
        // empty string, the fifth gets the one with a tab.
        n.message = "message " + awkward[awkward.size() - 1 - i];
        n.smallIcon = "icon_0";
        n.largeIcon = "icon_1\t" + awkward[i];
        // A third has no finite decimal form, so it is harder to write out and read back than 0.25
        // or 0.5.
        n.colour = Color(0.1f, 0.25f, 1.0f / 3.0f, 0.5f);
        ASSERT_TRUE(Notifications::Schedule(n.title, n.message, 24 * kHour * static_cast<double>(i + 1),
                                            n.smallIcon, n.largeIcon, n.colour));
        expected.push_back(n);
    }
    EXPECT_EQ(Notifications::Pending(), expected);

    Prefs::SetStore(std::make_unique<MemoryPrefsStore>());  // closes prefs.db
    // An empty result from the other store shows that the list lives in the store and is not
    // remembered elsewhere, so the comparison after reopening really reads the file.
    EXPECT_TRUE(Notifications::Pending().empty());
    Prefs::SetStore(std::make_unique<SqlitePrefsStore>(folder.Path()));
    EXPECT_EQ(Notifications::Pending(), expected);
}

TEST_F(NotificationsTest, CancelAllReplacesAClaimsReminders) {
    for (int i = 0; i < 5; ++i) Notifications::Schedule("old", "old reminder", kHour * (i + 1));
    Notifications::CancelAll();
    EXPECT_TRUE(Notifications::Pending().empty());
    // Cancelling removes the key itself; it does not leave an empty list behind.
    EXPECT_FALSE(Prefs::HasKey(Notifications::kPrefsKey));

    // The shape of one claim of the daily reward calendar: 90 reminders over 30 days.
    for (int n = 1; n <= 30; ++n) {
        // Round n falls at 24n hours, with its morning and noon 16 and 12 hours earlier. For n = 1
        // that gives 24, 8 and 12 hours, for n = 30 it gives 720, 704 and 708.
        Notifications::Schedule("CLAIM YOUR REWARD NOW!", "Your Daily Reward is Ready, Tap To Claim.",
                                24 * n * kHour, "icon_0", "icon_1", kYellow);
        Notifications::Schedule("morning", "m", (24 * (n - 1) + 8) * kHour, "icon_0", "icon_1", kYellow);
        Notifications::Schedule("noon", "n", (24 * (n - 1) + 12) * kHour, "icon_0", "icon_1", kYellow);
    }
    const std::vector<Notification> pending = Notifications::Pending();
    ASSERT_EQ(pending.size(), 90u);
    // The earliest of the 90 is the first morning at 8 hours and the latest is the thirtieth daily
    // reminder at 720, although neither was scheduled first or last.
    EXPECT_EQ(pending.front().dueUtcSeconds, kClaimSeconds + 8 * 3600);
    EXPECT_EQ(pending.back().dueUtcSeconds, kClaimSeconds + 720 * 3600);
    EXPECT_EQ(pending.back().title, "CLAIM YOUR REWARD NOW!");
    EXPECT_EQ(pending.back().colour, kYellow);
}

// TakeDue is given its moment as an argument, so the fixed clock need not move here.
TEST_F(NotificationsTest, TakeDueRemovesExactlyTheDueOnes) {
    Notifications::Schedule("a", "", 10);
    Notifications::Schedule("b", "", 20);
    Notifications::Schedule("c", "", 20);
    Notifications::Schedule("d", "", 30);

    // Nothing is due one second before the first entry, and a call that takes nothing must leave
    // all four in place.
    EXPECT_TRUE(Notifications::TakeDue(kClaim + 9s).empty());
    EXPECT_EQ(Notifications::Pending().size(), 4u);
    // The limit is inclusive: at +20 s both entries due at exactly 20 are taken along with the one
    // at 10, in due order and then scheduling order.
    EXPECT_EQ(Titles(Notifications::TakeDue(kClaim + 20s)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Titles(Notifications::Pending()), (std::vector<std::string>{"d"}));
    EXPECT_TRUE(Notifications::TakeDue(kClaim + 29s + 999ms).empty()) << "due times are whole seconds";
    EXPECT_EQ(Titles(Notifications::TakeDue(kClaim + 1h)), (std::vector<std::string>{"d"}));
    // Taking the last entry removes the key, just as CancelAll does.
    EXPECT_FALSE(Prefs::HasKey(Notifications::kPrefsKey));
}

TEST_F(NotificationsTest, BadDelaysAreLogged) {
    LogCapture log;
    // Not a number, infinite and beyond the maximum: each is refused with false and one error of
    // its own, hence three errors, and none is stored.
    for (double delay :
         {std::nan(""), std::numeric_limits<double>::infinity(), Notifications::kMaxDelaySeconds * 2})
        EXPECT_FALSE(Notifications::Schedule("bad", "delay", delay)) << delay;
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(Notifications::Pending().empty());

    // A negative delay is accepted with a warning and counts as zero, so the notification is due
    // at the claim itself and not an hour before it.
    EXPECT_TRUE(Notifications::Schedule("late", "negative delay", -kHour));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "negative delay"));
    EXPECT_EQ(DueTimes(Notifications::Pending()), (std::vector<int64_t>{kClaimSeconds}));
}

TEST_F(NotificationsTest, DamagedStoredTextLosesOnlyWhatIsDamaged) {
    LogCapture log;
    // Text without the expected header cannot be split into entries, so the whole value is given
    // up. Scheduling afterwards starts a new list.
    Prefs::SetString(Notifications::kPrefsKey, "not a notification list");
    EXPECT_TRUE(Notifications::Pending().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown format"));

    Notifications::Schedule("kept", "one", 60);
    Notifications::Schedule("also kept", "two", 120);
    std::string text = Prefs::GetString(Notifications::kPrefsKey);
    const std::size_t secondLine = text.find('\n', text.find('\n') + 1) + 1;
    const std::vector<std::string> damage = {
        "oops\n",                                     // too few fields
        "12x\t1\t1\t1\t1\tt\tm\ts\tl\n",              // a due time that is not a number
        "90\t1\t1\t1\t1\tbad \\q escape\tm\ts\tl\n",  // an unknown escape
        "90\t1\t1\t1\t1\tt\tm\ts\tl\textra\n",        // too many fields
    };
    for (const std::string& line : damage) text.insert(secondLine, line);
    Prefs::SetString(Notifications::kPrefsKey, text);
    // Drops the unknown format error from above so that the count below covers only this read.
    log.Clear();
    EXPECT_EQ(Titles(Notifications::Pending()), (std::vector<std::string>{"kept", "also kept"}));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << "one line for the whole list";
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "4 stored notification(s) were malformed (the first on line 3)"));

    // What was dropped is gone from the store: the next read finds nothing to report.
    log.Clear();
    EXPECT_EQ(Titles(Notifications::Pending()), (std::vector<std::string>{"kept", "also kept"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A large damaged list (a hand-edited or foreign value) is reported and
// dropped at the first look, not read again at every look of the run.
TEST_F(NotificationsTest, ADamagedListIsDroppedAndReportedOnceWhileTheGameRuns) {
    // The valid header gets this value past the format check, so the 4 MiB of junk fails as an
    // entry; the other value, 8 MiB with no newline, already fails at the header.
    const std::string headerThenJunk = "ridgefire-notifications 1\n" + std::string(4 << 20, 'x') + "\n";
    for (const std::string& stored : {std::string(8 << 20, 'x'), headerThenJunk}) {
        Prefs::SetString(Notifications::kPrefsKey, stored);
        // A new capture for each value, so the expected count of one starts from zero both times.
        LogCapture log;
        Engine engine;
        engine.AddSystem(std::make_unique<ServicesSystem>());
        engine.RunFrames(60 * 5, 1 / 60.f);  // five looks at the list
        // Only the first 30 characters go into a failure message, which would otherwise carry
        // megabytes.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << stored.substr(0, 30);
        EXPECT_FALSE(Prefs::HasKey(Notifications::kPrefsKey)) << stored.substr(0, 30);
    }
}

TEST_F(NotificationsTest, ListLinesAreInLocalTime) {
    TzGuard tz("ABC-2");
    // 23:30 UTC is 01:30 the next day two hours further east, so a list printed in UTC would show
    // a different date as well as a different hour.
    Clock::SetTestNow(std::chrono::sys_days{std::chrono::year{2024} / 5 / 14} + 23h + 30min);
    Notifications::Schedule("CLAIM YOUR REWARD NOW!", "Your Daily Reward is Ready, Tap To Claim.",
                            24 * kHour);
    // Delay 0 puts this one first although it was scheduled second. Its newline and tab must come
    // out as spaces, so that each notification stays on one line.
    Notifications::Schedule("Two\nlines", "tab\there", 0);
    EXPECT_EQ(
        Notifications::FormatList(Notifications::Pending()),
        (std::vector<std::string>{
            "2024-05-15 01:30  Two lines \xe2\x80\x94 tab here",
            "2024-05-16 01:30  CLAIM YOUR REWARD NOW! \xe2\x80\x94 Your Daily Reward is Ready, Tap To Claim.",
        }));
}

TEST_F(NotificationsTest, TheServicesSystemShowsWhatComesDueDuringTheRun) {
    auto owned = std::make_unique<HeadlessServiceBackend>();
    // Taken before ownership moves to Services; it stays usable because the backend remains
    // installed until TearDown.
    HeadlessServiceBackend& backend = *owned;
    Services::Install(std::move(owned));
    Notifications::Schedule("now", "due at once", 0, "icon_0", "icon_1", kYellow);
    Notifications::Schedule("later", "in an hour", kHour);
    // Setting the clock back and scheduling with delay 0 makes an entry that is already past:
    // "while closed" is due at claim - 1 h and, after another 47 hours back, "stale" at claim - 48
    // h. Going forward 48 hours then returns to the claim.
    Clock::AdvanceTest(-1h);
    Notifications::Schedule("while closed", "came due an hour before the game started", 0);
    Clock::AdvanceTest(-47h);
    Notifications::Schedule("stale", "came due two days before the game started", 0);
    Clock::AdvanceTest(48h);
    LogCapture log;

    // At start: what came due in the last day is shown, what is older is dropped.
    Engine engine;
    engine.AddSystem(std::make_unique<ServicesSystem>());
    engine.Frame(1 / 60.f);
    ASSERT_EQ(backend.shown().size(), 2u);
    // Shown in due order, not scheduling order: "while closed" was scheduled after "now" but is an
    // hour older.
    EXPECT_EQ(backend.shown()[0].title, "while closed");
    EXPECT_EQ(backend.shown()[1].title, "now");
    EXPECT_EQ(backend.shown()[1].colour, kYellow);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "1 notification(s) came due while the game was not running"));
    EXPECT_EQ(Titles(Notifications::Pending()), (std::vector<std::string>{"later"}));

    // Brings the clock to exactly the due time of "later". The frames below stay under a second at
    // first, 30 / 60 = 0.5 s, and then pass it with 70 / 60, about 1.17 s.
    Clock::AdvanceTest(1h);
    // The list is looked at once a second of real time, not every frame.
    engine.RunFrames(30, 1 / 60.f);
    EXPECT_EQ(backend.shown().size(), 2u);
    engine.RunFrames(40, 1 / 60.f);
    ASSERT_EQ(backend.shown().size(), 3u);
    EXPECT_EQ(backend.shown()[2].title, "later");
    EXPECT_TRUE(Notifications::Pending().empty());
}

}  // namespace
}  // namespace engine
