// A frame-rate read-out on a tracked place's first line ("59.94 FPS"), averaged
// over half a second, in red, yellow or green on its own text element.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace markers {

class Location;

class MarkerFPS : public engine::Behaviour {
  public:
    float updateInterval = 0.5f;  ///< seconds per average
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    engine::Ref<Location> LocationScript;  ///< designer-set

    void Start() override;
    void Update() override;
};

}  // namespace markers
