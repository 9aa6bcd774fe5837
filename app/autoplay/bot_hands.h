// The bot's fingers: taps and holds on the widgets, queued through the input
// queue exactly as the touch screen would feed them, at the centre the widget
// system says a tap reaches. One tap at a time, each followed by a short pause
// as a player takes to look at the result. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace ridgefire {

class BotHands {
  public:
    /// `engine` must outlive the hands (it gives the widget system for tap checks).
    explicit BotHands(engine::Engine& engine) : engine_(engine) {}

    /// Call once per frame before the frame runs: lifts the finger of last frame's tap and
    /// counts down the pause by `seconds` of real time.
    void BeginFrame(float seconds);
    /// A tap is down or a pause runs: the bot should only watch.
    bool busy() const { return tapFinger_ >= 0 || pause_ > 0; }

    /// Puts a finger on the pressable widget `name` if a tap at its centre would reach it; the
    /// finger comes up on the next frame and then `thinkSeconds` pass. False (nothing queued)
    /// when there is no such widget or something covers it.
    bool Tap(std::string_view name, float thinkSeconds = 0.3f);
    /// Would Tap(name) press it now?
    bool CanTap(std::string_view name);
    /// Holds a finger on the widget `name` until Release(name); false if it cannot be reached
    /// or is held already.
    bool Hold(std::string_view name);
    /// Lifts the finger holding `name`, if any.
    void Release(std::string_view name);
    bool IsHolding(std::string_view name) const { return held_.count(std::string(name)) != 0; }
    /// Moves the finger holding `name` to `point` (pixels from the bottom-left), e.g. a stick's knob.
    void DragHeld(std::string_view name, engine::Vector2 point);
    /// The centre a tap on `name` goes to, if it is reachable.
    bool CentreOf(std::string_view name, engine::Vector2& point);
    /// Lifts every finger (a scene change).
    void ReleaseAll();
    /// Waits `seconds` of real time before the next action.
    void Pause(float seconds) { pause_ = pause_ > seconds ? pause_ : seconds; }

  private:
    engine::Engine& engine_;
    int nextFinger_ = 20;  // clear of the fingers a person at the screen would use first
    int tapFinger_ = -1;
    engine::Vector2 tapPoint_{0, 0};
    float afterTap_ = 0;
    float pause_ = 0;
    std::map<std::string, std::pair<int, engine::Vector2>> held_;
};

}  // namespace ridgefire
