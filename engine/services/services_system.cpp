// Per-frame upkeep of the services.
#include "engine/services/services_system.h"

#include "engine/core/time.h"
#include "engine/services/clock.h"
#include "engine/services/notifications.h"
#include "engine/services/services.h"

namespace engine {

void ServicesSystem::PollInput() {
    if (!started_) {
        started_ = true;
        shownFromUtcSeconds_ = Clock::NowUtcSeconds() - kShownAtStartSeconds;
    }
    Services::Backend().Poll();
    // Real time, so that a paused level (time scale 0) still shows its reminders.
    if (Time::realtimeSinceStartup < nextCheck_) return;
    nextCheck_ = Time::realtimeSinceStartup + kNotificationCheckSeconds;
    Notifications::ShowDue(shownFromUtcSeconds_);
}

}  // namespace engine
