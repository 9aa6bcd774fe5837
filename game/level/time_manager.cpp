// The level timer: the limits by level, the objective dialog's text, and the
// countdown that stops once the level has failed or the time is up.
#include "game/level/time_manager.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/level/text_pulse.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"

namespace {

// Seconds allowed in levels 1 to 10.
constexpr std::array<float, 10> kTimeLimits{120, 150, 150, 180, 180, 210, 210, 250, 300, 360};

constexpr int kClassicMode = 0;
constexpr const char* kNoLimitText = "INFINITY";

bool ModeCountsDown(int mode) {
    return mode == 1 || mode == 2;
}

}  // namespace

std::optional<float> TimeManager::TimeLimitFor(int level) {
    if (level < 1 || level > static_cast<int>(kTimeLimits.size())) return std::nullopt;
    return kTimeLimits[static_cast<size_t>(level - 1)];
}

std::string TimeManager::ObjectiveText(float limitSeconds) {
    const int whole = static_cast<int>(limitSeconds);
    const int m = whole / 60;
    const int s = whole % 60;
    // Whole minutes read "2:00 min."; otherwise the seconds as they are, "2:30 min.".
    return fmt::format("{}:{}{}", m, s, s != 0 ? " min." : "0 min.");
}

void TimeManager::Start() {
    if (std::optional<float> limit = TimeLimitFor(_Constants::level)) levelTime = *limit;
    timer = levelTime;
    const int whole = static_cast<int>(levelTime);
    minutes = whole / 60;
    seconds = whole % 60;
    if (engine::Text* t = timeTextObjectiveDialogue.get()) t->text = ObjectiveText(levelTime);

    _Constants::GameFailed = false;
    _Constants::timeUp = false;

    if (_Constants::ModeSelected == kClassicMode) {
        if (engine::Text* t = timerText.get())
            if (engine::Transform* panel = t->transform().parent()) panel->gameObject().SetActive(false);
        if (engine::Text* t = timeTextObjectiveDialogue.get()) t->text = kNoLimitText;
    }
}

void TimeManager::Update() {
    if (!ModeCountsDown(_Constants::ModeSelected)) return;

    if (!_Constants::GameFailed && !_Constants::timeUp) {
        timer -= engine::Time::deltaTime;
        const int whole = static_cast<int>(timer);  // toward zero, as the integer division below
        minutes = whole / 60;
        seconds = whole % 60;
    }

    engine::Text* text = timerText.get();
    if (text)
        if (TextPulse* pulse = text->GetComponent<TextPulse>())
            pulse->SetEnabled(minutes == 0 && seconds <= kWarningSeconds);

    if (!_Constants::timeUp && minutes == 0 && seconds == 0) {
        // Set before raising: the failed dialog reads it to show the time-up dialog instead.
        _Constants::timeUp = true;
        _EventManager::GameFailed.Invoke();
    }

    if (text) text->text = fmt::format("{} : {}", minutes, seconds);
}
