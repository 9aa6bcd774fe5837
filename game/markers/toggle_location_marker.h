// Switches a tracked place's tracking off and on again at a fixed period: a
// beacon that blinks on the markers and the minimap (each switch makes the
// manager rebuild the markers).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace markers {

class Location;

class ToggleLocationMarker : public engine::Behaviour {
  public:
    float time = 0;                        ///< game seconds since the last switch
    float ToggleTimer = 2.5;               ///< seconds between switches
    engine::Ref<Location> LocationScript;  ///< designer-set

    void Update() override;
};

}  // namespace markers
