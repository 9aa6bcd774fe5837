// A trigger that arms another: anything entering it switches on the box
// volume it holds (a ledge's climb volume, off until the player reaches the
// ledge's foot), which stays on.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

class EdgeClimbTriggerActivate : public engine::Behaviour {
  public:
    engine::Ref<engine::BoxCollider> triggerToActivate;  ///< designer-set, initially disabled

    void OnTriggerEnter(engine::Collider& other) override;
};
