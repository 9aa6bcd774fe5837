// The beat of the calendar's claimable day: while enabled it swells and
// shrinks its object a little, in real time (the menu's ads may stop game
// time), so the one day that can be claimed draws the eye. Disabling it puts
// the object back to its own size.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

/// Sits on the button it animates; the calendar switches it on for the claimable day only.
class ButtonPulse : public engine::Behaviour {
  public:
    // Designer-set.
    float beatsPerSecond = 1.2f;
    float growth = 0.08f;  ///< extra size at the top of a beat, as a share of the normal size

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    float phase_ = 0;  // beats since it was switched on
    engine::Vector3 restScale_{1, 1, 1};
    bool resting_ = true;  // the object holds its own size
};
