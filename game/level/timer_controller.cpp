// The armed countdown: shown while armed with time left, counted down in game
// time, written as two-digit minutes and seconds.
#include "game/level/timer_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/level/clock_text.h"

engine::Ref<TimerController> TimerController::instance;

namespace {

void SetPanelShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* g = panel.get()) g->SetActive(shown);
}

// Halves go to the even number (2.5 reads 2, 3.5 reads 4), whatever rounding
// mode the process runs in.
int RoundHalfToEven(float value) {
    const float below = std::floor(value);
    const float rest = value - below;
    if (rest < 0.5f) return static_cast<int>(below);
    if (rest > 0.5f) return static_cast<int>(below) + 1;
    const int b = static_cast<int>(below);
    return (b % 2 == 0) ? b : b + 1;
}

}  // namespace

void TimerController::OnEnable() {
    instance = this;
}

void TimerController::Update() {
    if (!isTime) {
        SetPanelShown(TimerObject, false);
        return;
    }
    SetPanelShown(TimerObject, true);
    if (time < 0) {
        SetPanelShown(TimerObject, false);
        return;
    }
    time -= engine::Time::deltaTime;
    // Rounded as a whole first, so 59.6 s shows 01:00, not 00:60.
    const int whole = RoundHalfToEven(time);
    minutes = whole / 60;
    seconds = whole % 60;
    if (engine::Text* t = TimerText.get()) t->text = ClockText::MinutesSeconds(whole, ":");
}
