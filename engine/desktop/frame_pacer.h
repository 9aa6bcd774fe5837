// Holds the frame rate at the player's cap (30 or 60 frames a second, or
// unlimited): after each presented frame it sleeps until the next frame's
// slot, on top of whatever vertical sync already waits.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    /// Frames per second; 0 or less for no cap.
    void SetCap(int framesPerSecond);
    int cap() const { return cap_; }
    /// Sleeps until the next frame may start. A frame that ran late starts the
    /// next one at once and does not try to catch up.
    void Wait();
    /// The moment the next frame may start (for tests; Clock::time_point{} with no cap).
    Clock::time_point nextSlot() const { return next_; }
    /// Starts the schedule from `now` (after a pause or a cap change).
    void Restart(Clock::time_point now = Clock::now());

  private:
    int cap_ = 0;
    Clock::duration interval_{0};
    Clock::time_point next_{};
};

}  // namespace engine
