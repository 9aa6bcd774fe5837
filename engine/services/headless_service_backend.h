// The services of a run without a desktop (--headless, tests): links and
// due notifications are logged and recorded in lists a test can read, and
// nothing outside the process is touched.
#pragma once

#include <string>
#include <vector>

#include "engine/services/notification.h"
#include "engine/services/service_backend.h"

namespace engine {

class HeadlessServiceBackend final : public ServiceBackend {
  public:
    /// Records `url` (and logs it); always true.
    bool OpenLink(const std::string& url) override;
    /// Records `notification` (and logs it).
    void ShowNotification(const Notification& notification) override;
    bool IsHeadless() const override { return true; }

    /// Every link asked for, oldest first.
    const std::vector<std::string>& links() const { return links_; }
    /// Every notification shown, oldest first.
    const std::vector<Notification>& shown() const { return shown_; }
    void Clear();

  private:
    std::vector<std::string> links_;
    std::vector<Notification> shown_;
};

}  // namespace engine
