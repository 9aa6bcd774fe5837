// The list of live lights.
#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {
namespace {

// Built on first use, so a light enabled during static setup still finds a ready list.
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

// A destroyed light must leave the list, or allLights would hand out a dangling pointer.
Light::~Light() {
    Unregister();
}

void Light::OnEnable() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void Light::OnDisable() {
    Unregister();
}

void Light::Unregister() {
    if (!registered_) return;
    auto& list = Registry();
    // Erasing in place keeps the remaining lights in enabling order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

Vector3 Light::direction() const {
    return transform().forward();
}

const std::vector<Light*>& Light::allLights() {
    return Registry();
}

}  // namespace engine
