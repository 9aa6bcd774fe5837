// A ledge's climb volume, at the foot of its face: the player standing in it
// who jumps is pulled up onto the ledge, `stepIn` metres past its lip at the
// height of its top. The volume starts switched off; the trigger further out
// (EdgeClimbTriggerActivate) arms it once someone has come to the ledge.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}
namespace fps {
class FPSPlayer;
}

class LedgeClimb : public engine::Behaviour {
  public:
    // Designer-set.
    float topHeight = 5;              ///< the ledge's top, world metres
    engine::Vector3 inward{0, 0, 1};  ///< unit, across the lip onto the ledge
    float stepIn = 1.2f;              ///< metres past the face where the climber lands

    void OnTriggerStay(engine::Collider& other) override;
    /// The jump is read each frame (the volume is felt each physics step).
    void Update() override;

  private:
    engine::Ref<fps::FPSPlayer> climber_;  ///< the player last felt in the volume
    double feltAt_ = -1;                   ///< game clock of that
};
