// On each trigger volume of the opening cut scene: a volume tagged "Airoplan"
// drops the cut-scene character from the aircraft; any other hands over to
// the real player.
#pragma once

#include "engine/core/behaviour.h"

class PlayerCutScene : public engine::Behaviour {
  public:
    static constexpr const char* kReleaseTag = "Airoplan";

    void OnTriggerEnter(engine::Collider& other) override;
};
