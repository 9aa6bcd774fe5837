// Holds the gun list's pictures for the scene; its handlers do nothing (the
// gun shop's own list does the centring).
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class CheckImageCentered : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> weaponImages;  ///< designer-set

    /// The list's scroll handler: nothing to do.
    void OnValueChanged() {}
};
