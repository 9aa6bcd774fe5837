// The daily reward calendar of the main menu, built as the game builds it and
// tapped by object name, with the clock pinned: when it opens (the streak going
// on, broken, over a month end and over the turn of the year), what each day
// pays, the 90 reminders of a claim, the close button, the watch-video offer,
// and stored or designer values that would index past a list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/services/clock.h"
#include "engine/services/notifications.h"
#include "engine/ui/button.h"
#include "game/frontend/button_pulse.h"
#include "game/frontend/date_time_functions.h"
#include "game/state/object_names.h"
#include "menu_test_fixture.h"

namespace {

namespace on = object_names;
using menu_test::MenuSceneTest;
using Opening = DateTimeFunctions::Opening;

class DailyRewardTest : public MenuSceneTest {
  protected:
    DailyRewardTest() { _Constants::once = true; }  // no splash over the calendar

    /// Opens the main menu on `day`.`month`.`year`, as a start of the game that day.
    void OpenOn(int day, int month, int year = 2027) {
        engine::Clock::SetTestDate(day, month, year);
        Open("MainMenu");
    }
    bool Active(const std::string& name) { return Named(name) && Named(name)->activeInHierarchy(); }
    bool Pressable(const std::string& name) {
        auto* b = On<engine::Button>(name);
        return b && b->interactable();
    }
    bool Beating(const std::string& name) {
        auto* p = On<ButtonPulse>(name);
        return p && p->enabled();
    }
    DateTimeFunctions* calendar() { return On<DateTimeFunctions>("DailyReward"); }
    /// The day (1..7) the calendar offers, 0 when none can be claimed; checks that
    /// exactly that day is pressable, beats and shows its claim-now marker.
    int OfferedDay() {
        int offered = 0;
        for (int d = 1; d <= DateTimeFunctions::kDays; ++d) {
            const bool pressable = Pressable(on::DailyRewardAdded(d));
            EXPECT_EQ(pressable, Active(on::Claim(d))) << "day " << d;
            EXPECT_EQ(pressable, Beating(on::DailyRewardAdded(d))) << "day " << d;
            if (pressable) {
                EXPECT_EQ(offered, 0) << "two days on offer";
                offered = d;
            }
        }
        return offered;
    }
    std::vector<int> ClaimedMarks() {
        std::vector<int> marked;
        for (int d = 1; d <= DateTimeFunctions::kDays; ++d)
            if (Active(on::Claimed(d))) marked.push_back(d);
        return marked;
    }
    int Coins() { return engine::Prefs::GetInt("totalCoins", 0); }
    void StoreLastClaim(int day, int month, int progress) {
        engine::Prefs::SetInt("EventClickedDay", day);
        engine::Prefs::SetInt("EventClickedMonth", month);
        engine::Prefs::SetInt("DailyProgress", progress);
    }
};

// The opening rule on its own, with the cases of a player's calendar.
TEST(DailyRewardOpeningTest, WhenTheCalendarOpens) {
    struct Case {
        int day, month, d, m;
        Opening expected;
        const char* why;
    };
    const Case cases[] = {
        {15, 5, 14, 5, Opening::Continue, "the day after a claim"},
        {16, 5, 14, 5, Opening::Restart, "a day missed"},
        {14, 5, 14, 5, Opening::Leave, "claimed today already"},
        {13, 5, 14, 5, Opening::Leave, "a later day stored (the clock went back)"},
        {1, 5, 0, 5, Opening::Continue, "a first start on the 1st (the default day is yesterday)"},
        {1, 6, 31, 5, Opening::Continue, "a claim on the 31st, then the 1st"},
        {1, 7, 30, 6, Opening::Continue, "a claim on the 30th, then the 1st"},
        {1, 3, 28, 2, Opening::Restart, "a claim on the 28th, then the 1st"},
        {1, 3, 29, 2, Opening::Restart, "a claim on the 29th, then the 1st"},
        {2, 6, 31, 5, Opening::Restart, "a claim on the 31st, then the 2nd"},
        {1, 1, 31, 12, Opening::Continue, "the turn of the year: December 31st, then January 1st"},
        {2, 1, 31, 12, Opening::Restart, "December 31st, then January 2nd"},
        {20, 3, 31, 12, Opening::Restart, "December 31st, then March"},
        {15, 11, 14, 12, Opening::Restart, "a December claim, then November of the next year"},
        {14, 5, 14, 13, Opening::Restart, "a damaged stored month"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeFunctions::DecideOpening(c.day, c.month, c.d, c.m), c.expected) << c.why;
}

// The reminders are picked from a stream of their own: a claim leaves the game's seeded
// numbers (spawns, spread, ads) where they were.
TEST_F(DailyRewardTest, AClaimLeavesTheGamesSeededNumbersAlone) {
    OpenOn(14, 5);
    auto nextNumbers = [] {
        std::vector<int> numbers;
        for (int i = 0; i < 8; ++i) numbers.push_back(engine::Random::Range(0, 1 << 20));
        return numbers;
    };
    engine::Random::InitState(11);
    ASSERT_EQ(Run("frames 2"), "");  // as many frames as the tap takes
    const std::vector<int> withoutClaim = nextNumbers();
    engine::Random::InitState(11);
    ASSERT_EQ(Run("tap DailyRewardAdded1"), "");
    ASSERT_EQ(engine::Notifications::Pending().size(), 90u) << "the claim was made";
    EXPECT_EQ(nextNumbers(), withoutClaim);
}

TEST_F(DailyRewardTest, AFirstStartOffersDayOneAndTheClaimPaysAndLeavesNinetyReminders) {
    OpenOn(14, 5);
    ASSERT_TRUE(Active(on::DailyRewardObject));
    EXPECT_EQ(OfferedDay(), 1);
    EXPECT_EQ(ClaimedMarks(), std::vector<int>{});
    EXPECT_FALSE(Active(on::CongratulationsPanel));

    const int64_t claimedAt = engine::Clock::NowUtcSeconds();
    ASSERT_EQ(Run("tap DailyRewardAdded1"), "");
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(engine::Prefs::GetInt("DailyProgress", -1), 1);
    EXPECT_EQ(engine::Prefs::GetInt("EventClickedDay", -1), 14);
    EXPECT_EQ(engine::Prefs::GetInt("EventClickedMonth", -1), 5);
    EXPECT_FALSE(Active(on::DailyRewardObject));
    EXPECT_TRUE(Active(on::CongratulationsPanel));
    EXPECT_EQ(Run("expect-text rewardText 500\ntap OK"), "");
    EXPECT_FALSE(Active(on::CongratulationsPanel));

    // 30 fixed reminders a day apart, and two picked ones at 8 and 12 hours into each day.
    const std::vector<engine::Notification> pending = engine::Notifications::Pending();
    ASSERT_EQ(pending.size(), 90u);
    std::vector<int64_t> fixedHours, pickedHours;
    const DateTimeFunctions& c = *calendar();
    for (const engine::Notification& n : pending) {
        const int64_t hours = (n.dueUtcSeconds - claimedAt) / 3600;
        EXPECT_EQ((n.dueUtcSeconds - claimedAt) % 3600, 0);
        EXPECT_EQ(n.colour, engine::Color::Yellow());
        EXPECT_EQ(n.smallIcon, "bell");
        if (n.title == DateTimeFunctions::kReminderTitle) {
            EXPECT_EQ(n.message, DateTimeFunctions::kReminderMessage);
            fixedHours.push_back(hours);
            continue;
        }
        pickedHours.push_back(hours);
        const auto at = std::find(c.NotifTitle.begin(), c.NotifTitle.end(), n.title);
        ASSERT_NE(at, c.NotifTitle.end()) << n.title;
        EXPECT_EQ(n.message, c.NotifContent[static_cast<size_t>(at - c.NotifTitle.begin())]) << n.title;
    }
    std::vector<int64_t> expectedFixed, expectedPicked;
    for (int day = 1; day <= 30; ++day) {
        expectedFixed.push_back(24 * day);
        expectedPicked.push_back(24 * (day - 1) + 8);
        expectedPicked.push_back(24 * (day - 1) + 12);
    }
    std::sort(pickedHours.begin(), pickedHours.end());
    EXPECT_EQ(fixedHours, expectedFixed);
    EXPECT_EQ(pickedHours, expectedPicked);

    // Later that day the calendar stays shut; a second claim replaces the reminders, never adds to them.
    OpenOn(14, 5);
    EXPECT_FALSE(Active(on::DailyRewardObject));
    OpenOn(15, 5);
    ASSERT_EQ(Run("tap DailyRewardAdded2"), "");
    EXPECT_EQ(engine::Notifications::Pending().size(), 90u);
}

// Seven days in a row pay the table's coins; day 7 starts the streak over.
TEST_F(DailyRewardTest, EachDayOfAStreakPaysItsRewardAndDaySevenStartsOver) {
    const int expected[] = {500, 700, 1000, 1200, 1500, 1700, 2000};
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        OpenOn(9 + d, 5);
        ASSERT_TRUE(Active(on::DailyRewardObject));
        ASSERT_EQ(OfferedDay(), d);
        std::vector<int> before;
        for (int c = 1; c < d; ++c) before.push_back(c);
        EXPECT_EQ(ClaimedMarks(), before);
        const int coins = Coins();
        ASSERT_EQ(Run("tap " + on::DailyRewardAdded(d)), "");
        EXPECT_EQ(Coins() - coins, expected[d - 1]);
        EXPECT_EQ(Run("expect-text rewardText " + std::to_string(expected[d - 1])), "");
    }
    EXPECT_EQ(engine::Prefs::GetInt("DailyProgress", -1), 0);
    OpenOn(17, 5);
    EXPECT_EQ(OfferedDay(), 1);
    EXPECT_EQ(ClaimedMarks(), std::vector<int>{});
}

TEST_F(DailyRewardTest, AMissedDayStartsTheStreakAgain) {
    StoreLastClaim(14, 5, 1);
    OpenOn(16, 5);
    EXPECT_TRUE(Active(on::DailyRewardObject));
    EXPECT_EQ(engine::Prefs::GetInt("DailyProgress", -1), 0);
    EXPECT_EQ(OfferedDay(), 1);
}

// The turn of the year: a stored December is last year's, not a month still to come.
TEST_F(DailyRewardTest, ADecemberClaimCarriesTheStreakIntoJanuaryFirstOnly) {
    struct Case {
        int claimDay;
        int day, month;
        int offered;
    };
    const Case cases[] = {{31, 1, 1, 4}, {30, 1, 1, 4}, {31, 2, 1, 1}, {20, 1, 1, 1}, {31, 15, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.claimDay) + ".12 then " + std::to_string(c.day) + "." +
                     std::to_string(c.month));
        engine::Prefs::SetStore(nullptr);
        StoreLastClaim(c.claimDay, 12, 3);
        OpenOn(c.day, c.month, 2028);
        EXPECT_TRUE(Active(on::DailyRewardObject)) << "a new year opens the calendar";
        EXPECT_EQ(OfferedDay(), c.offered);
        EXPECT_EQ(engine::Prefs::GetInt("DailyProgress", -1), c.offered - 1);
    }
}

// A damaged streak is logged and nothing is offered; the panel still opens and closes.
TEST_F(DailyRewardTest, AStoredStreakOutsideTheSevenDaysIsLoggedAndOffersNoDay) {
    struct Case {
        int progress;
        std::vector<int> claimed;
    };
    const Case cases[] = {{-1, {}}, {7, {1, 2, 3, 4, 5, 6, 7}}, {99, {1, 2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        engine::Prefs::SetStore(nullptr);
        _Constants::dailyRewardClosedOn = 0;  // each case a new run of the game
        log.Clear();
        StoreLastClaim(14, 5, c.progress);
        OpenOn(15, 5);
        ASSERT_TRUE(Active(on::DailyRewardObject));
        EXPECT_EQ(OfferedDay(), 0);
        EXPECT_EQ(ClaimedMarks(), c.claimed);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "\"DailyProgress\" = " + std::to_string(c.progress)));
        EXPECT_EQ(Run("tap CloseDailyReward"), "");
        EXPECT_FALSE(Active(on::DailyRewardObject));
        EXPECT_EQ(Coins(), 0);
    }
}

// Reminder texts that do not pair up: the picks past the shorter list are skipped with one line.
TEST_F(DailyRewardTest, ReminderTextsThatDoNotPairUpAreLoggedAndSkipped) {
    struct Case {
        size_t titles, contents;
        bool someSkipped;
    };
    const Case cases[] = {{1, 6, true}, {6, 0, true}, {0, 0, true}, {6, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.titles) + " titles, " + std::to_string(c.contents) + " messages");
        engine::Prefs::SetStore(nullptr);
        log.Clear();
        OpenOn(14, 5);
        DateTimeFunctions* cal = calendar();
        ASSERT_NE(cal, nullptr);
        cal->NotifTitle.resize(std::min(c.titles, cal->NotifTitle.size()));
        cal->NotifContent.resize(std::min(c.contents, cal->NotifContent.size()));
        ASSERT_EQ(Run("tap DailyRewardAdded1"), "");
        const std::vector<engine::Notification> pending = engine::Notifications::Pending();
        size_t picked = 0;
        for (const engine::Notification& n : pending) {
            if (n.title == DateTimeFunctions::kReminderTitle) continue;
            ++picked;
            EXPECT_LT(
                std::find(cal->NotifTitle.begin(), cal->NotifTitle.end(), n.title) - cal->NotifTitle.begin(),
                static_cast<std::ptrdiff_t>(cal->NotifContent.size()));
        }
        EXPECT_EQ(pending.size() - picked, 30u) << "the fixed reminders are all there";
        EXPECT_EQ(picked < 60, c.someSkipped);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.someSkipped ? 1u : 0u);
        EXPECT_EQ(Coins(), 500) << "the claim pays all the same";
    }
}

// Closed without a claim, it stays shut for the rest of the day and opens again the next day.
TEST_F(DailyRewardTest, TheCloseButtonShutsItForTheDayWithoutPaying) {
    OpenOn(14, 5);
    ASSERT_TRUE(Active(on::DailyRewardObject));
    ASSERT_EQ(Run("tap CloseDailyReward"), "");
    EXPECT_FALSE(Active(on::DailyRewardObject));
    EXPECT_FALSE(Active(on::CongratulationsPanel));
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("EventClickedDay"));
    EXPECT_TRUE(engine::Notifications::Pending().empty());
    EXPECT_EQ(Run("tap Play"), "") << "the menu under it takes taps again";

    OpenOn(14, 5);
    EXPECT_FALSE(Active(on::DailyRewardObject)) << "home from a level the same day";
    OpenOn(15, 5);
    EXPECT_TRUE(Active(on::DailyRewardObject));
    EXPECT_EQ(OfferedDay(), 1) << "the 14th was never claimed: a new streak";
}

TEST_F(DailyRewardTest, TheWatchVideoButtonFollowsTheRewardedVideoAndPaysThreeHundred) {
    OpenOn(14, 5);
    Frames(1);
    EXPECT_FALSE(Pressable(on::WatchvideoBtn));
    EXPECT_FALSE(Active(on::watchVideoClaim));
    EXPECT_TRUE(Active(on::watchVideoClaimed));

    fakes.video->SetReady(ads::VideoAdNetwork::kRewardedPlacement, true);
    Frames(1);
    EXPECT_TRUE(Pressable(on::WatchvideoBtn));
    EXPECT_TRUE(Active(on::watchVideoClaim));
    EXPECT_FALSE(Active(on::watchVideoClaimed));
    ASSERT_EQ(Run("tap WatchvideoBtn"), "");
    ASSERT_FALSE(fakes.video->shows.empty());
    EXPECT_EQ(fakes.video->shows.back().placement, ads::VideoAdNetwork::kRewardedPlacement);
    EXPECT_TRUE(fakes.video->Finish(ads::ShowResult::Finished));
    EXPECT_EQ(Coins(), 300);
    EXPECT_TRUE(Active(on::DailyRewardObject)) << "the day's reward is still to claim";

    fakes.video->SetReady(ads::VideoAdNetwork::kRewardedPlacement, false);
    Frames(1);
    EXPECT_FALSE(Pressable(on::WatchvideoBtn));
    EXPECT_FALSE(Active(on::watchVideoClaim));
    EXPECT_TRUE(Active(on::watchVideoClaimed));
    ASSERT_EQ(Run("tap DailyRewardAdded1"), "");
    EXPECT_EQ(Coins(), 800);
}

}  // namespace
