// The level timer of the first front end: gives the level its time limit,
// writes it into the objective dialog, counts it down in the challenge and
// space modes (the classic mode has no limit) and fails the level, with
// `timeUp` set, when it runs out.
#pragma once

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class TimeManager : public engine::Behaviour {
  public:
    // Designer-set.
    float levelTime = 0;  ///< seconds; replaced by the level's own limit for levels 1 to 10
    /// The running timer. Its parent object is the timer panel; a TextPulse on it is
    /// switched on in the last 30 seconds.
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> timeTextObjectiveDialogue;  ///< the limit, in the objective dialog

    // Runtime.
    float timer = 0;  ///< seconds left
    int minutes = 0;  ///< whole minutes of `timer`
    int seconds = 0;  ///< whole seconds of `timer` past the minutes

    /// Seconds at or below which (with no minutes left) the timer text pulses.
    static constexpr int kWarningSeconds = 30;

    /// The limit of `level` in seconds, or none outside 1 to 10 (levelTime then holds).
    static std::optional<float> TimeLimitFor(int level);
    /// How the objective dialog shows a limit: 120 s reads "2:00 min.", 150 s "2:30 min.".
    static std::string ObjectiveText(float limitSeconds);

    /// The limit, the objective dialog's text, the outcome flags cleared; the panel hidden in classic.
    void Start() override;
    /// The countdown (modes 1 and 2 only) and the time-up.
    void Update() override;
};
