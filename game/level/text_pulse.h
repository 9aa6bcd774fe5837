// The warning animation of a label: while enabled it beats the label's size
// and tints it towards a warning colour (the level timer's last 30 seconds).
// Disabling it puts the label back as it was.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

/// Sits next to the Text it animates; starts switched off or on as the designer sets it.
class TextPulse : public engine::Behaviour {
  public:
    // Designer-set.
    float beatsPerSecond = 2.0f;
    float growth = 0.15f;  ///< extra size at the top of a beat, as a share of the normal size
    engine::Color warningColor{0.95f, 0.2f, 0.15f, 1.0f};

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    float phase_ = 0;  // beats since it was switched on
    engine::Vector3 restScale_{1, 1, 1};
    engine::Color restColor_ = engine::Color::White();
    bool resting_ = true;  // the label holds its own size and colour
};
