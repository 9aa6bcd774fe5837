// The cut-scene character's drop: a short free fall out of the aircraft, then
// the parachute opens and it sinks at a steady rate, drifting on with the
// aircraft's heading, until its feet are on the ground.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class CutSceneFall : public engine::Behaviour {
  public:
    // Designer-set.
    float freeFallSeconds = 1.0f;
    float gravity = 9.81f;
    float canopyDescent = 7;                 ///< metres per second under the open parachute
    float groundHeight = 0;                  ///< where the feet stop
    engine::Vector3 drift{0, 0, 0};          ///< metres per second along the ground
    engine::Ref<engine::GameObject> canopy;  ///< shown once the parachute opens

    // Runtime.
    float fallingFor = 0;
    bool landed = false;

    void OnEnable() override;
    void Update() override;

  private:
    float fallSpeed_ = 0;
};
