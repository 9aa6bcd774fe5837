// The showcase stand of the gun shop: turns whatever stands on it slowly about
// its own up axis, so the player sees the gun from every side without touching it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

/// Turns its object about its local up axis every frame, in game time.
class Turntable : public engine::Behaviour {
  public:
    float degreesPerSecond = 18;  ///< positive turns clockwise seen from above

    void Update() override;
};
