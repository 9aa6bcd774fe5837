// The calendar's look, on the 1920 × 1080 reference: a wide panel with the
// seven days in a row, the video offer under them, and the close cross in its
// corner; the congratulations panel names the coins just paid.
#include "scenes/daily_reward_panel.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/button_pulse.h"
#include "game/frontend/date_time_functions.h"
#include "game/state/object_names.h"
#include "scenes/menu_kit.h"

namespace on = object_names;

namespace scenes {
namespace {

// These strings are shown as written; nothing here formats or wraps them, so a longer one must be
// checked against the box its MakeText call gives it.
constexpr const char* kTitle = "DAILY REWARD";
constexpr const char* kExplanation =
    "Come back every day: each day in a row pays more. Miss a day and the streak starts again.";
// The 300 is fixed text, unlike the card amounts, which are asked of DateTimeFunctions::RewardFor,
// so a change to the video's payment has to be repeated here by hand.
constexpr const char* kVideoOffer = "WATCH VIDEO  +300";
constexpr const char* kNoVideo = "NO VIDEO READY";
constexpr const char* kCongratulations = "CONGRATULATIONS!";
constexpr const char* kYouEarned = "Your daily reward:";
constexpr const char* kComeBack = "Come back tomorrow for the next day of your streak.";

// The picked reminders, title and message side by side.
struct Reminder {
    const char* title;
    const char* message;
};
// AddDailyRewardCalendar splits each pair over two lists at the same index, so a title and its
// message have to stay in one entry.
const Reminder kReminders[] = {
    {"The ridge needs you", "Your squad is holding the line. Come back and finish the fight."},
    {"New day, new coins", "Today's daily reward is waiting in the main menu."},
    {"Keep your streak alive", "Play today and your daily reward grows."},
    {"Mars base under attack", "Raiders are closing in on the space base. Suit up!"},
    {"A better rifle awaits", "Spend your coins in the gun shop and take the high ground."},
    {"Ready for the challenge?", "Beat the clock in challenge mode and earn extra coins."},
};

// Positions inside the panel count from its centre with y upward, so the edges lie at x ±780 and y
// ±410. Seven cards fit: the outermost centres are at ±636 and half a card adds 98, which gives
// ±734.
constexpr engine::Vector2 kPanelSize{1560, 820};
// At() puts the widget's own corner on the panel's: the cross sits just inside the top-right corner.
const Placement kCloseAt = Placement::At({1, 1}, {-24, -24}, {100, 100});
constexpr float kCardWidth = 196;
constexpr float kCardHeight = 340;
// Centre to centre, so the gap between neighbouring cards is 212 - 196 = 16. A wider card needs a
// wider step.
constexpr float kCardStep = 212;
constexpr float kCardsY = 0;
// The button spans y -355 to -225, below the cards' lower edge at -170 and above the panel's at
// -410.
const Placement kVideoAt = Placement::Center({0, -290}, {720, 130});

// One day's card: its number, its coins, and the two markers over it.
engine::Button* MakeDayCard(engine::Transform* panel, int dayNumber, DateTimeFunctions* calendar,
                            std::vector<engine::Ref<engine::GameObject>>& claim,
                            std::vector<engine::Ref<engine::GameObject>>& claimed) {
    // Days count from 1 and day 4 is the middle of seven, so day 1 lands at -636, day 4 at 0 and
    // day 7 at 636. The 4 is not derived from kDays: another number of days would leave the row
    // off centre.
    const float x = (static_cast<float>(dayNumber) - 4) * kCardStep;
    engine::Button* card =
        MakeButton("DailyRewardAdded" + std::to_string(dayNumber), panel,
                   Placement::Center({x, kCardsY}, {kCardWidth, kCardHeight}), "", ButtonStyle::Secondary);
    engine::Transform* c = &card->transform();
    MakeText("Day", c, Placement::Center({0, 128}, {180, 56}), "DAY " + std::to_string(dayNumber), 38,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
    // The last day of the streak shows a gift in place of the coin; its amount still comes from
    // RewardFor like the others.
    const bool lastDay = dayNumber == DateTimeFunctions::kDays;
    MakeImage("Icon", c, Placement::Center({0, 45}, {96, 96}), IconSprite(lastDay ? Icon::Gift : Icon::Coin))
        ->raycastTarget = false;
    MakeText("Reward", c, Placement::Center({0, -38}, {180, 56}),
             std::to_string(DateTimeFunctions::RewardFor(dayNumber)), 44, engine::TextAnchor::MiddleCenter,
             Colors().coin, true);

    engine::Image* now =
        MakePanel(on::Claim(dayNumber), c, Placement::Center({0, -122}, {176, 60}), Colors().accent);
    // The pictures laid over the card are no raycast targets, so a press on them is left to the
    // card's own button.
    now->raycastTarget = false;
    MakeText("Text", &now->transform(), Placement::Fill(2), "CLAIM", 32, engine::TextAnchor::MiddleCenter,
             Colors().text, true);
    // Both markers start hidden, so a new card shows neither state until the calendar turns one on
    // through the lists filled below.
    now->gameObject().SetActive(false);

    // Fills the whole card with a green of 0.86 opacity, so the day, icon and amount remain
    // faintly visible under the check mark.
    engine::Image* done =
        MakePanel(on::Claimed(dayNumber), c, Placement::Fill(), {0.12f, 0.30f, 0.14f, 0.86f});
    done->raycastTarget = false;
    MakeImage("Check", &done->transform(), Placement::Center({0, 30}, {110, 110}), IconSprite(Icon::Check))
        ->raycastTarget = false;
    MakeText("Text", &done->transform(), Placement::Center({0, -80}, {180, 50}), "CLAIMED", 32,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
    done->gameObject().SetActive(false);

    // The pulse is attached to every card but starts switched off, so that no card beats before
    // the calendar has chosen one.
    card->gameObject().AddComponent<ButtonPulse>()->SetEnabled(false);
    // The listener holds a Ref and not a bare pointer: if the calendar is gone when the card is
    // pressed, get() gives null and the press does nothing. The day is captured by value, so each
    // card reports its own number.
    engine::Ref<DateTimeFunctions> target(calendar);
    card->onClick.AddListener([target, dayNumber] {
        if (DateTimeFunctions* t = target.get()) t->DailyRewardAdded(dayNumber);
    });
    // Appended in step with the cards, so day n sits at index n - 1 in both lists. This holds only
    // while the cards are made in ascending order, once each.
    claim.emplace_back(&now->gameObject());
    claimed.emplace_back(&done->gameObject());
    return card;
}

// The video offer: its first child is the look while a video is ready, its second the look while none is.
engine::Button* MakeWatchVideoButton(engine::Transform* panel, DateTimeFunctions* calendar) {
    // The button's own label is left empty because each of the two looks carries its text itself.
    engine::Button* button = MakeButton(on::WatchvideoBtn, panel, kVideoAt, "", ButtonStyle::Primary);
    engine::Transform* b = &button->transform();
    engine::RectTransform* ready = MakeRect(on::watchVideoClaim, b, Placement::Fill());
    MakeImage("Icon", ready, Placement::Center({-285, 0}, {84, 84}), IconSprite(Icon::Video))->raycastTarget =
        false;
    MakeText("Text", ready, Placement::Center({55, 0}, {560, 110}), kVideoOffer, 44,
             engine::TextAnchor::MiddleCenter, Colors().text, true);
    engine::RectTransform* none = MakeRect(on::watchVideoClaimed, b, Placement::Fill());
    MakeText("Text", none, Placement::Fill(12), kNoVideo, 44, engine::TextAnchor::MiddleCenter,
             Colors().textDim, true);
    // The ready look stays active, so the button begins by offering the video and the two texts
    // never start on top of each other.
    none->gameObject().SetActive(false);
    button->onClick.AddListener(calendar, &DateTimeFunctions::WatchRewardVideo);
    return button;
}

// MakeDimmedPanel hands back the transform that the widgets go under and sets `root` to the object
// that is hidden and returned. Callers show or hide the root, not the inner panel.
engine::GameObject* MakeCalendarPanel(engine::Transform* canvas, DateTimeFunctions* calendar) {
    engine::GameObject* root = nullptr;
    engine::Transform* p = MakeDimmedPanel(on::DailyRewardObject, canvas, kPanelSize, "Panel", root);
    MakeText("CalendarTitle", p, Placement::Center({0, 330}, {900, 96}), kTitle, 68,
             engine::TextAnchor::MiddleCenter, Colors().coin, true);
    MakeText("CalendarExplanation", p, Placement::Center({0, 240}, {1300, 60}), kExplanation, 34,
             engine::TextAnchor::MiddleCenter, Colors().textDim);
    engine::Button* close = MakeButton(on::CloseDailyReward, p, kCloseAt, "", ButtonStyle::Icon);
    close->onClick.AddListener(calendar, &DateTimeFunctions::CloseDailyReward);
    MakeImage("Icon", &close->transform(), Placement::Fill(22), IconSprite(Icon::Cross))->raycastTarget =
        false;

    // The count runs from 1 up to and including kDays, and each button is appended as its markers
    // are, so DailyRewardBtns, Claim and Claimed share one index per day.
    for (int dayNumber = 1; dayNumber <= DateTimeFunctions::kDays; ++dayNumber)
        calendar->DailyRewardBtns.emplace_back(
            MakeDayCard(p, dayNumber, calendar, calendar->Claim, calendar->Claimed));
    calendar->WatchvideoBtn = MakeWatchVideoButton(p, calendar);
    root->SetActive(false);
    return root;
}

engine::GameObject* MakeCongratulationsPanel(engine::Transform* canvas, DateTimeFunctions* calendar) {
    engine::GameObject* root = nullptr;
    engine::Transform* p = MakeDimmedPanel(on::CongratulationsPanel, canvas, {1100, 640}, "Panel", root);
    MakeText("CongratulationsTitle", p, Placement::Center({0, 220}, {1000, 100}), kCongratulations, 68,
             engine::TextAnchor::MiddleCenter, Colors().coin, true);
    MakeText("CongratulationsLine", p, Placement::Center({0, 125}, {1000, 60}), kYouEarned, 40);
    MakeImage("Coin", p, Placement::Center({-150, 20}, {110, 110}), IconSprite(Icon::Coin))->raycastTarget =
        false;
    // The "0" only holds the place; the field lets the calendar write the amount paid. The text is
    // aligned left in a box starting at x = 70 - 160 = -90, just right of the coin's edge at -95,
    // so longer amounts grow away from the coin.
    calendar->rewardText = MakeText(on::rewardText, p, Placement::Center({70, 20}, {320, 120}), "0", 84,
                                    engine::TextAnchor::MiddleLeft, Colors().coin, true);
    MakeText("ComeBack", p, Placement::Center({0, -95}, {1000, 60}), kComeBack, 36,
             engine::TextAnchor::MiddleCenter, Colors().textDim);
    MakeButton(on::OK, p, Placement::Center({0, -215}, {380, 130}), "OK", ButtonStyle::Primary)
        ->onClick.AddListener(calendar, &DateTimeFunctions::OK);
    // Hidden last, like the calendar, so neither panel shows until it is opened.
    root->SetActive(false);
    return root;
}

}  // namespace

// The component has to exist before the panels, since the builders bind their buttons to it and
// fill its lists. Its holder is not placed under either panel, so hiding them does not deactivate
// it. The lists are appended to and never cleared here, and each call creates a new calendar with
// its own panels.
void AddDailyRewardCalendar(engine::Transform* canvas) {
    engine::GameObject* holder = engine::GameObject::Create("DailyReward");
    auto* calendar = holder->AddComponent<DateTimeFunctions>();
    calendar->DailyRewardObject = MakeCalendarPanel(canvas, calendar);
    calendar->CongratulationsPanel = MakeCongratulationsPanel(canvas, calendar);
    for (const Reminder& r : kReminders) {
        calendar->NotifTitle.emplace_back(r.title);
        calendar->NotifContent.emplace_back(r.message);
    }
}

}  // namespace scenes
