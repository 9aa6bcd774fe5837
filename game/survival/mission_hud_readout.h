// The mission's read-outs on the level HUD: the kill panel counts the
// mission's kills against its enemies ("2/6"), and the timer panel shows the
// play time the summary will print.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class MissionHudReadout : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::Text> killText;
    engine::Ref<engine::Text> timeText;

    void Update() override;
};
