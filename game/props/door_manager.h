// A trigger volume beside a doorway that opens its one or two door leaves when
// anything at all enters it (no tag test), so a double door opens as one.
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
};
