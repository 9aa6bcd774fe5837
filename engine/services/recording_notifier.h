// A desktop notifier that only keeps what it was handed: for tests of the
// desktop backend, where no notification service may be reached.
#pragma once

#include <vector>

#include "engine/services/desktop_notifier.h"

namespace engine {

class RecordingNotifier final : public DesktopNotifier {
  public:
    /// Keeps `notification`; always true.
    bool Notify(const Notification& notification) override;
    /// Every notification handed over, oldest first.
    const std::vector<Notification>& notified() const { return notified_; }

  private:
    std::vector<Notification> notified_;
};

}  // namespace engine
