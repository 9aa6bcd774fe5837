// The daily reward calendar of the main menu: once per calendar day its panel
// opens by itself and offers the next day of the player's streak (500 coins on
// day 1 rising to 2000 on day 7); a claim pays, shows the congratulations
// panel and replaces the reminders of the next 30 days. A missed day starts
// the streak again at day 1, and so does the day after day 7. The panel's
// watch-video button plays the rewarded video (300 coins here) while one is
// ready. The date is the local clock's (engine::Clock), so scripts and tests
// set it; only the day and month of the last claim are kept.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/services/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class DateTimeFunctions : public engine::Behaviour {
  public:
    /// Days in a streak, and the coins each day pays (day 1 first).
    static constexpr int kDays = 7;
    static constexpr int kRewards[kDays] = {500, 700, 1000, 1200, 1500, 1700, 2000};
    /// The reminders of a claim: a fixed one a day after each of the next 30
    /// days' starts, and two picked ones at 8 and 12 hours into each day.
    static constexpr int kReminderDays = 30;
    static constexpr float kFirstPickedHour = 8;
    static constexpr float kSecondPickedHour = 12;
    static constexpr const char* kReminderTitle = "CLAIM YOUR REWARD NOW!";
    static constexpr const char* kReminderMessage = "Your Daily Reward is Ready, Tap To Claim.";
    /// Icon names the device shows a reminder with: the bell small icon
    /// (tinted yellow) and the game's own icon.
    static constexpr const char* kSmallIcon = "bell";
    static constexpr const char* kLargeIcon = "ridgefire";

    /// What a start of the menu does with the calendar, from the stored
    /// last claim (day `d`, month `m`) and today (`day`, `month`).
    enum class Opening {
        Continue,  ///< shown: the streak goes on
        Restart,   ///< shown, and the streak starts again ("DailyProgress" = 0)
        Leave,     ///< already claimed today (or a later day is stored): the panel stays as the scene has it
    };
    /// A stored month later than today's is a claim of last year (the dates
    /// keep no year): the turn of the year is a month end like any other.
    static Opening DecideOpening(int day, int month, int d, int m);
    /// The coins of day `index` (1..7); 0 for any other index.
    static int RewardFor(int index);

    int day = 0;             ///< today's day of the month, read at start
    int month = 0;           ///< today's month, read at start
    int rewardProgress = 0;  ///< days claimed in the current streak (0..6 when the store is sound)

    // Designer-set.
    engine::Ref<engine::GameObject> DailyRewardObject;     ///< the calendar panel
    engine::Ref<engine::GameObject> CongratulationsPanel;  ///< shown after a claim; closed by OK
    std::vector<engine::Ref<engine::GameObject>> Claim;    ///< per day, in day order: the claim-now marker
    std::vector<engine::Ref<engine::GameObject>> Claimed;  ///< per day: the already-claimed marker
    /// Per day: the day's button; each carries a ButtonPulse that runs only on the claimable day.
    std::vector<engine::Ref<engine::Button>> DailyRewardBtns;
    /// The watch-video button: first child its available look, second child its unavailable look.
    engine::Ref<engine::Button> WatchvideoBtn;
    engine::Ref<engine::Text> rewardText;   ///< the amount of the last claim, on the congratulations panel
    std::vector<std::string> NotifTitle;    ///< titles of the picked reminders
    std::vector<std::string> NotifContent;  ///< their messages: same length and order as NotifTitle

    engine::Ref<engine::GameObject> watchVideoClaimed;  ///< the watch-video button's second child
    engine::Ref<engine::GameObject> watchVideoClaim;    ///< the watch-video button's first child

    /// Reads the date, decides whether the calendar opens and marks the days.
    void Start() override;
    /// The watch-video button follows whether a rewarded video is ready.
    void Update() override;

    /// A day button: claims day `index` (1..7).
    void DailyRewardAdded(int index);
    /// Schedules one reminder `timeDelay` hours from now, with the bell icon tinted yellow.
    void ShowCustomNotification(std::string Title, std::string Content, float timeDelay);
    /// The watch-video button: the ad manager's rewarded video.
    void WatchRewardVideo();
    /// Hides the congratulations panel.
    void OK();
    /// The calendar's close button: hides it without a claim; it stays shut
    /// for the rest of the day in this run of the game.
    void CloseDailyReward();

  private:
    void ShowDays();
    void ScheduleReminders();
    void SchedulePicked(float hours);
    void SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* what, int index);
    void SetPanel(bool shown);
    /// `date` as _Constants::dailyRewardClosedOn keeps it.
    static int DayNumber(const engine::LocalDate& date);
};
