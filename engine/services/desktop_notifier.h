// Where a reminder that has come due goes on the desktop: the desktop's own
// notification service (DbusNotifier), or, in tests, a list (RecordingNotifier).
// The desktop service backend owns one and hands it each due notification.
#pragma once

#include "engine/services/notification.h"

namespace engine {

class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;

    /// Hands `notification` to the desktop without waiting for it to be shown.
    /// False when it could not be handed over; the cause is logged once, not
    /// at every notification.
    virtual bool Notify(const Notification& notification) = 0;
    /// Reads whatever answers have come back, without blocking (once a frame).
    virtual void Poll() {}
};

}  // namespace engine
