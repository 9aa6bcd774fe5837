// The cut scene's aircraft: it flies straight along its own forward at a
// steady speed and height, its propellers turning, over the map.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

class AircraftFlight : public engine::Behaviour {
  public:
    // Designer-set.
    float speed = 38;  ///< metres per second
    float propellerDegreesPerSecond = 1440;
    engine::Ref<engine::Transform> propeller;  ///< turns about its own forward

    void Update() override;
};
