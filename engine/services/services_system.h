// The services' share of the frame: at the start of each frame the backend
// collects finished helper programs, and about once a second of real time the
// notifications that have come due are shown, at the first frame those that
// came due in the last day while the game was closed too. The app adds it to the engine
// next to the input and render systems.
#pragma once

#include <cstdint>

#include "engine/core/engine_system.h"

namespace engine {

class ServicesSystem final : public EngineSystem {
  public:
    /// Real seconds between two looks at the pending notifications.
    static constexpr double kNotificationCheckSeconds = 1.0;

    /// How long before the first frame a notification may have come due and
    /// still be shown when the game starts: a day, the spacing of the
    /// calendar's reminders.
    static constexpr int64_t kShownAtStartSeconds = 24 * 3600;

    /// Notifications that came due in the day before the first frame are
    /// shown at the first look; older ones are dropped, not shown: a burst of
    /// a month of stale reminders at start helps nobody.
    void PollInput() override;

  private:
    bool started_ = false;
    int64_t shownFromUtcSeconds_ = 0;  // the oldest due time shown: a day before the first frame
    double nextCheck_ = 0;             // Time::realtimeSinceStartup of the next look
};

}  // namespace engine
