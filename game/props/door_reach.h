// The reach of a doorway's leaves: a trigger volume across the doorway that
// passes who enters or stands in it on to each leaf's own check (player and
// soldiers only). The doorway's volumes share one still body, so the leaves
// themselves carry no body and their panels stay plain colliders that swing.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}

class Door;

class DoorReach : public engine::Behaviour {
  public:
    std::vector<engine::Ref<Door>> leaves;  ///< designer-set

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};
