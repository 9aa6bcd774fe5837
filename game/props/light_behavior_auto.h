// A lamp that flickers or pulses: the intensity of the light on the same
// object follows a curve over cycles of GraphScaleX seconds of game time,
// divided by GraphScaleY.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/props/intensity_curve.h"

namespace engine {
class Light;
}

class LightBehaviorAuto : public engine::Behaviour {
  public:
    // Designer-set.
    IntensityCurve LightCurve;  ///< cycle position 0..1 → value
    float GraphScaleX = 1;      ///< seconds per cycle
    float GraphScaleY = 1;      ///< divisor of the curve value
    // Runtime.
    double startTime = 0;                    ///< game clock at the cycle's start
    engine::Ref<engine::Light> lightSource;  ///< the light on the same object

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
