// Scrolling water: the water surface's texture slides along its width, a third
// of it per second of game time at the default speed.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Renderer;
}

class WaterAnim : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::Renderer> thisRenderer;  ///< the water surface
    float speed = 1;
    engine::Vector2 increment{0, 0};  ///< runtime x; y designer-set

    void Update() override;
};
