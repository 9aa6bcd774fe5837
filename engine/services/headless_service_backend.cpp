// Recording in place of opening and showing.
#include "engine/services/headless_service_backend.h"

#include "engine/core/log.h"
#include "engine/services/notifications.h"

namespace engine {

// Stands in for a desktop by appending each link and each due notification to its own list; both
// grow until Clear empties them, and OpenLink reports success although nothing was started.
bool HeadlessServiceBackend::OpenLink(const std::string& url) {
    Log::Info("SERVICES: headless run, link not opened: {}", url);
    links_.push_back(url);
    return true;
}

void HeadlessServiceBackend::ShowNotification(const Notification& notification) {
    Log::Info("SERVICES: headless run, notification due: {}", Notifications::FormatLine(notification));
    shown_.push_back(notification);
}

void HeadlessServiceBackend::Clear() {
    links_.clear();
    shown_.clear();
}

}  // namespace engine
