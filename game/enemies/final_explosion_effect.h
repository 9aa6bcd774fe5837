// The last blast of a wreck: switches on its final effect object 3 seconds of
// game time after its own object is enabled (and again after each enabling).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class FinalExplosionEffect : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::GameObject> FinalEffect;  ///< the effect to switch on

    static constexpr float kDelay = 3;  ///< game seconds from enabling to the effect

    /// Schedules OnEffect 3 seconds from now.
    void OnEnable() override;
    /// Activates FinalEffect (an unset one is logged).
    void OnEffect();
};
