// Picks how the services reach the outside world for this run: the desktop
// backend (xdg-open, notifications through the desktop layer) or the headless
// one that only records. The app chooses at start-up; until it does, and in
// tests, the headless backend answers, so nothing is ever opened by accident.
#pragma once

#include <memory>

#include "engine/services/service_backend.h"

namespace engine {

/// Static access to the current service backend. Main thread only.
class Services {
  public:
    /// Installs a fresh HeadlessServiceBackend (true) or a
    /// DesktopServiceBackend with the default opener (false).
    static void UseHeadless(bool headless);
    /// Makes `backend` current and returns the previous one. A null `backend`
    /// installs a fresh headless backend.
    static std::unique_ptr<ServiceBackend> Install(std::unique_ptr<ServiceBackend> backend);
    /// The current backend. It lives until the next Install() or
    /// UseHeadless(): do not keep the reference across one.
    static ServiceBackend& Backend();
    static bool IsHeadless() { return Backend().IsHeadless(); }
};

}  // namespace engine
