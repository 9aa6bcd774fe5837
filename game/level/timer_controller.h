// A plain countdown display that another component arms by setting `time`
// and `isTime` (the survival mode's pause between waves): it shows minutes and
// seconds as 00:20 and hides its panel once the time has run out.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// Place it outside TimerObject: hiding the panel must not switch this component off.
class TimerController : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::GameObject> TimerObject;  ///< the countdown panel
    bool isTime = false;                          ///< armed
    float time = 10;                              ///< seconds left

    // Runtime.
    int minutes = 0;
    int seconds = 0;
    /// The countdown of the loaded scene; set when enabled, null once it is destroyed.
    static engine::Ref<TimerController> instance;

    void OnEnable() override;
    void Update() override;
};
