// The calendar's rules: whether it opens, which day can be claimed, what a
// claim pays and the reminders it leaves. Every list indexed by a stored or
// picked value is checked first: a damaged "DailyProgress" or a short list of
// reminder texts is logged and that step skipped.
#include "game/frontend/date_time_functions.h"

#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random_stream.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/services/notifications.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/button_pulse.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"

namespace {

// Reminder delays are counted in hours and turned into seconds only in ShowCustomNotification.
constexpr float kSecondsPerHour = 3600;
constexpr float kHoursPerDay = 24;
constexpr int kLastDayOfShortMonth = 30;  // a claim on the 30th or 31st goes on over the month end
constexpr int kLastDayOfLongMonth = 31;

// Gives null for an unset button or one with too few children, so the index is checked before
// GetChild is asked for it.
engine::GameObject* ChildOf(engine::Button* button, int index) {
    if (!button || button->transform().childCount() <= index) return nullptr;
    return &button->transform().GetChild(index)->gameObject();
}

}  // namespace

// Within one month the day numbers decide: after a claim on the 10th, the 11th continues the
// streak, the 12th or later restarts it, and the 10th or earlier leaves the panel alone. Across
// months only the 1st can continue it.
DateTimeFunctions::Opening DateTimeFunctions::DecideOpening(int day, int month, int d, int m) {
    if (m == month) {
        if (day == d + 1) return Opening::Continue;
        if (day >= d + 2) return Opening::Restart;
        return Opening::Leave;
    }
    // An earlier month of this year, or (stored month later than today's) a
    // month of last year: only a claim on a month's last days goes on into the 1st.
    const bool claimedAtMonthEnd = d == kLastDayOfShortMonth || d == kLastDayOfLongMonth;
    // Stored 31 of month 12 with today 1 of month 1 gives Continue; the same claim seen on the 2nd
    // gives Restart.
    return claimedAtMonthEnd && day == 1 ? Opening::Continue : Opening::Restart;
}

// Days count from 1 and the table from 0, so day 7 reads kRewards[6], 2000 coins, while 0 or 8
// pays 0.
int DateTimeFunctions::RewardFor(int index) {
    return index >= 1 && index <= kDays ? kRewards[index - 1] : 0;
}

// The order matters: today's date feeds the decision, the decision may reset the stored streak,
// and only then is the streak read and drawn.
void DateTimeFunctions::Start() {
    const engine::LocalDate today = engine::Clock::Today();
    day = today.day;
    month = today.month;

    watchVideoClaim = ChildOf(WatchvideoBtn.get(), 0);
    watchVideoClaimed = ChildOf(WatchvideoBtn.get(), 1);
    // Start goes on after this message; Update skips whichever look is missing.
    if (!watchVideoClaim.get() || !watchVideoClaimed.get())
        engine::Log::Error("UI: the calendar '{}' has no watch-video button with its two looks", name());

    // With no claim stored, the defaults pretend one was made yesterday: on the 12th d becomes 11,
    // and on the 1st it becomes 0, so DecideOpening answers Continue either way.
    const int d = engine::Prefs::GetInt(pref_keys::EventClickedDay, day - 1);
    const int m = engine::Prefs::GetInt(pref_keys::EventClickedMonth, month);
    const Opening opening = DecideOpening(day, month, d, m);
    if (opening == Opening::Restart) engine::Prefs::SetInt(pref_keys::DailyProgress.name, 0);
    // Closed unclaimed earlier today in this run: it does not come back each time the menu does.
    if (opening != Opening::Leave) SetPanel(_Constants::dailyRewardClosedOn != DayNumber(today));

    // Read after the restart above has been written, otherwise ShowDays would draw the streak that
    // was just ended.
    rewardProgress =
        engine::Prefs::GetInt(pref_keys::DailyProgress.name, pref_keys::DailyProgress.defaultValue);
    ShowDays();
}

// `index` counts from 0 and is used only for the message, which names the day from 1. An unset
// marker is logged and the rest of the calendar is still drawn.
void DateTimeFunctions::SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* what,
                                 int index) {
    if (engine::GameObject* o = object.get())
        o->SetActive(shown);
    else
        engine::Log::Error("UI: the calendar '{}' has no {} marker for day {}", name(), what, index + 1);
}

void DateTimeFunctions::SetPanel(bool shown) {
    if (engine::GameObject* panel = DailyRewardObject.get())
        panel->SetActive(shown);
    else
        engine::Log::Error("UI: the calendar '{}' has no panel", name());
}

// Works in two passes: first each day is made unclaimable, with its claimed marker set from the
// streak, then the single day at index `rewardProgress` is opened. With a streak of 3, days 1 to 3
// show as claimed and button 3, which is day 4, can be pressed.
void DateTimeFunctions::ShowDays() {
    const int days = static_cast<int>(DailyRewardBtns.size());
    // A marker list shorter than the buttons yields an empty reference instead of a read past its
    // end, and SetShown then logs it.
    auto markerOf = [](const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
        return i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)]
                                                 : engine::Ref<engine::GameObject>{};
    };
    for (int i = 0; i < days; ++i) {
        engine::Button* button = DailyRewardBtns[static_cast<size_t>(i)].get();
        if (!button) {
            engine::Log::Error("UI: the calendar '{}' has no button for day {}", name(), i + 1);
            continue;
        }
        // Button, first focus and pulse are switched off for each day, so nothing set in the scene
        // competes with the one day opened below.
        button->SetInteractable(false);
        button->firstFocus = false;
        if (ButtonPulse* pulse = button->GetComponent<ButtonPulse>()) pulse->SetEnabled(false);
        SetShown(markerOf(Claim, i), false, "claim-now", i);
        SetShown(markerOf(Claimed, i), i < rewardProgress, "claimed", i);
    }
    // Must come before the index below. On a bad value the first pass has already left the buttons
    // not pressable, so returning here leaves nothing to claim.
    if (rewardProgress < 0 || rewardProgress >= days) {
        engine::Log::Error(
            "UI: the stored streak \"DailyProgress\" = {} is not a day of the calendar's {}; "
            "no day can be claimed",
            rewardProgress, days);
        return;
    }
    engine::Button* claimable = DailyRewardBtns[static_cast<size_t>(rewardProgress)].get();
    if (!claimable) return;  // logged above
    claimable->SetInteractable(true);
    claimable->firstFocus = true;  // a pad's ring starts on the day to claim
    SetShown(markerOf(Claimed, rewardProgress), false, "claimed", rewardProgress);
    SetShown(markerOf(Claim, rewardProgress), true, "claim-now", rewardProgress);
    if (ButtonPulse* pulse = claimable->GetComponent<ButtonPulse>()) pulse->SetEnabled(true);
}

// Readiness is asked for on each update because it can change while the menu is open. No ad
// manager counts as not ready, which shows the unavailable look.
void DateTimeFunctions::Update() {
    AdsManager* ads = AdsManager::instance.get();
    const bool ready = ads && ads->isUnityRewardedVideoReady();
    if (engine::Button* button = WatchvideoBtn.get()) button->SetInteractable(ready);
    if (engine::GameObject* look = watchVideoClaim.get()) look->SetActive(ready);
    if (engine::GameObject* look = watchVideoClaimed.get()) look->SetActive(!ready);
}

void DateTimeFunctions::DailyRewardAdded(int index) {
    // The day claimed is also the number of days claimed so far: claiming day 3 stores 3, and the
    // next Start opens index 3, day 4.
    engine::Prefs::SetInt(pref_keys::DailyProgress.name, index);
    if (index >= 1 && index <= kDays) {
        const int amount = RewardFor(index);
        engine::Prefs::AddInt(_Constants::totalCoins, amount, pref_keys::TotalCoinsDefault);
        if (engine::Text* text = rewardText.get())
            text->text = std::to_string(amount);
        else
            engine::Log::Error("UI: the calendar '{}' has no reward label", name());
        // Overwrites the 7 stored above: it would be past the last index of a seven-day calendar,
        // so the streak goes back to 0 and day 1 is next.
        if (index == kDays) engine::Prefs::SetInt(pref_keys::DailyProgress.name, 0);
    } else {
        engine::Log::Error("UI: day {} is not a day of the calendar; nothing is paid", index);
    }

    SetPanel(false);
    // The date is read afresh, not taken from `day` and `month`, since midnight may have passed
    // since Start.
    const engine::LocalDate today = engine::Clock::Today();
    // Day and month go together: the next Start passes both to DecideOpening, and a return to the
    // menu on the same day then gets Leave.
    engine::Prefs::SetInt(pref_keys::EventClickedDay, today.day);
    engine::Prefs::SetInt(pref_keys::EventClickedMonth, today.month);
    if (engine::GameObject* panel = CongratulationsPanel.get())
        panel->SetActive(true);
    else
        engine::Log::Error("UI: the calendar '{}' has no congratulations panel", name());

    ScheduleReminders();
}

// Earlier reminders are cancelled first, so a new claim replaces the old set instead of adding to
// it. Up to 90 are then scheduled, three for each of the 30 days.
void DateTimeFunctions::ScheduleReminders() {
    engine::Notifications::CancelAll();
    // The reminders' texts are picked from a stream of their own, so that a
    // claim does not move the game's seeded numbers (enemies, spawns, ads).
    engine::RandomStream picks(static_cast<uint64_t>(engine::Clock::NowUtcSeconds()));
    int skipped = 0;
    for (int n = 1; n <= kReminderDays; ++n) {
        ShowCustomNotification(kReminderTitle, kReminderMessage, kHoursPerDay * static_cast<float>(n));
        // For n = 1 the fixed reminder comes after 24 hours and the picked ones after 8 and 12;
        // for n = 30 they come after 720, 704 and 708.
        const float dayStart = kHoursPerDay * static_cast<float>(n - 1);
        for (float hour : {kFirstPickedHour, kSecondPickedHour}) {
            const int k = picks.Range(0, static_cast<int>(NotifContent.size()));
            // One k indexes both lists, so it must fit the shorter one. An empty NotifContent
            // fails this test too, and only the fixed reminders remain.
            if (k >= static_cast<int>(NotifContent.size()) || k >= static_cast<int>(NotifTitle.size())) {
                // Counted here and reported once after the loop, as a short list could otherwise
                // log up to 60 times.
                ++skipped;
                continue;
            }
            ShowCustomNotification(NotifTitle[static_cast<size_t>(k)], NotifContent[static_cast<size_t>(k)],
                                   dayStart + hour);
        }
    }
    if (skipped > 0)
        engine::Log::Error(
            "UI: the calendar '{}' has {} reminder messages for {} titles; {} picked reminders were skipped",
            name(), NotifContent.size(), NotifTitle.size(), skipped);
}

void DateTimeFunctions::ShowCustomNotification(std::string Title, std::string Content, float timeDelay) {
    // Hours become seconds: a delay of 8 is passed on as 28800.
    engine::Notifications::Schedule(Title, Content, static_cast<double>(timeDelay) * kSecondsPerHour,
                                    kSmallIcon, kLargeIcon, engine::Color::Yellow());
}

void DateTimeFunctions::WatchRewardVideo() {
    if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowRewardedVideo_Unity_Callback();
    else
        engine::Log::Error("UI: no ad manager to show the calendar's video");
}

void DateTimeFunctions::OK() {
    if (engine::GameObject* panel = CongratulationsPanel.get()) panel->SetActive(false);
}

// Noting today's number is what keeps Start from showing the panel again when the menu comes back
// on the same day. No claim is stored, so the streak is untouched.
void DateTimeFunctions::CloseDailyReward() {
    SetPanel(false);
    _Constants::dailyRewardClosedOn = DayNumber(engine::Clock::Today());
}

// Month and day each get two decimal digits: month 3, day 9 adds 309 to the year times 10000.
// Different dates therefore never share a number.
int DateTimeFunctions::DayNumber(const engine::LocalDate& date) {
    return date.year * 10000 + date.month * 100 + date.day;
}
