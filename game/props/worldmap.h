// A slowly turning globe or dish: 3 degrees per second of game time about its
// own up axis.
#pragma once

#include "engine/core/behaviour.h"

class Worldmap : public engine::Behaviour {
  public:
    static constexpr float kDegreesPerSecond = 3;

    void Update() override;
};
