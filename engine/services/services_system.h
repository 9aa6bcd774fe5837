// The services' share of the frame: at the start of each frame the backend
// collects finished helper programs, and about once a second of real time the
// notifications that have come due are shown. The app adds it to the engine
// next to the input and render systems.
#pragma once

#include <cstdint>

#include "engine/core/engine_system.h"

namespace engine {

class ServicesSystem final : public EngineSystem {
  public:
    /// Real seconds between two looks at the pending notifications.
    static constexpr double kNotificationCheckSeconds = 1.0;

    /// Notifications that came due before the first frame are dropped, not
    /// shown: nothing could show them while the game was closed, and a burst
    /// of stale reminders at start helps nobody.
    void PollInput() override;

  private:
    bool started_ = false;
    int64_t runStartUtcSeconds_ = 0;  // the clock at the first frame
    double nextCheck_ = 0;            // Time::realtimeSinceStartup of the next look
};

}  // namespace engine
