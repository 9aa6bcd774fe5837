// Sleep-based frame cap.
#include "engine/desktop/frame_pacer.h"

#include <thread>

namespace engine {

// Keeps one deadline, next_, which SetCap and Restart put one interval ahead and Wait sleeps up
// to, then moves on.
void FramePacer::SetCap(int framesPerSecond) {
    cap_ = framesPerSecond > 0 ? framesPerSecond : 0;
    interval_ = cap_ > 0
                    ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap_))
                    : Clock::duration{0};
    Restart();
}

void FramePacer::Restart(Clock::time_point now) {
    next_ = cap_ > 0 ? now + interval_ : Clock::time_point{};
}

void FramePacer::Wait() {
    if (cap_ <= 0) return;
    const Clock::time_point now = Clock::now();
    if (now < next_) {
        std::this_thread::sleep_until(next_);
        // Steps from the slot, not from the wake-up time, so oversleeping does not add up over
        // frames.
        next_ += interval_;
    } else {
        next_ = now + interval_;
    }
}

}  // namespace engine
