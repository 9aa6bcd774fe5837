// On each soldier of a survival wave: the wave knows where the player is, so a
// soldier that has lost the trail is told again every few seconds and comes
// hunting instead of wandering about its spawn point.
#pragma once

#include "engine/core/behaviour.h"

class WaveHunter : public engine::Behaviour {
  public:
    float interval = 3;  ///< seconds between two tips

    void Update() override;

  private:
    double nextTip_ = 0;
};
