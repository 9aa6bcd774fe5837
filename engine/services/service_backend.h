// The part of the services that reaches outside the game: handing a link to
// the desktop's browser or store and showing a notification that has come due.
// The desktop backend does it for real; the headless backend records it, so
// tests and --headless runs never start a program.
#pragma once

#include <string>

#include "engine/services/notification.h"

namespace engine {

class ServiceBackend {
  public:
    virtual ~ServiceBackend() = default;

    /// Hands `url` to the system; it has already passed LinkFilter. Must not
    /// wait for the browser. False when it could not be handed over (logged).
    virtual bool OpenLink(const std::string& url) = 0;
    /// Shows a notification that has come due while the game runs.
    virtual void ShowNotification(const Notification& notification) = 0;
    /// Called once per frame: collect finished helper programs and the like.
    virtual void Poll() {}
    /// True for the backend that only records.
    virtual bool IsHeadless() const = 0;
};

}  // namespace engine
