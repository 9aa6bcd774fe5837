// Keeping instead of showing.
#include "engine/services/recording_notifier.h"

namespace engine {

bool RecordingNotifier::Notify(const Notification& notification) {
    notified_.push_back(notification);
    return true;
}

}  // namespace engine
