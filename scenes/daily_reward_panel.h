// The main menu's daily reward calendar as the player sees it: the panel of
// seven day cards (reward, claim-now and claimed markers, the claimable one
// beating), the watch-video button with its two looks and the close button,
// and the congratulations panel, with the reminder texts the calendar picks
// from. The rules live in DateTimeFunctions; this fills its fields.
#pragma once

namespace engine {
class Transform;
}

namespace scenes {

/// Builds both panels under `canvas` (the calendar starts hidden: the rules
/// open it), and a "DailyReward" object with the calendar's rules bound to them.
void AddDailyRewardCalendar(engine::Transform* canvas);

}  // namespace scenes
