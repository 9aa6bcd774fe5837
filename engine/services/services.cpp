// The one current service backend.
#include "engine/services/services.h"

#include "engine/services/desktop_service_backend.h"
#include "engine/services/headless_service_backend.h"

namespace engine {
namespace {

// Holds the backend in a function-local static, created as headless on first use. Install replaces
// a null argument before swapping, so Backend can dereference without a check.
std::unique_ptr<ServiceBackend>& Current() {
    static std::unique_ptr<ServiceBackend> backend = std::make_unique<HeadlessServiceBackend>();
    return backend;
}

}  // namespace

void Services::UseHeadless(bool headless) {
    if (headless)
        Install(std::make_unique<HeadlessServiceBackend>());
    else
        Install(std::make_unique<DesktopServiceBackend>());
}

std::unique_ptr<ServiceBackend> Services::Install(std::unique_ptr<ServiceBackend> backend) {
    if (!backend) backend = std::make_unique<HeadlessServiceBackend>();
    // After the swap `backend` owns the previous one; UseHeadless ignores the result, which
    // destroys it there.
    std::swap(Current(), backend);
    return backend;
}

ServiceBackend& Services::Backend() {
    return *Current();
}

}  // namespace engine
