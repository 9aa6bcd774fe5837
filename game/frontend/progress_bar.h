// A slider in a loading scene of the second front end that follows the
// loading-screen service's progress while the next scene loads behind it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"

class ProgressBar : public engine::Behaviour {
  public:
    engine::Ref<engine::Slider> slider;  ///< the slider on this object, taken at start

    void Start() override;
    /// Sets the slider to the service's progress, 0..1.
    void Update() override;
};
