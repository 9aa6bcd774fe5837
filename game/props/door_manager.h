// A trigger volume beside a doorway that opens its one or two door leaves when
// anything at all enters it (no tag test), so a double door opens as one. The
// player or a soldier still standing in it when its doors have shut (waiting
// at the leaf) has them opened again, by the leaves' own check.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}

class Door;

class DoorManager : public engine::Behaviour {
  public:
    // Designer-set; either may be unset.
    engine::Ref<Door> door1;
    engine::Ref<Door> door2;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};
