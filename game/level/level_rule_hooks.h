// The level's wiring of its rules into the packages that carry them: the
// kill rule into every enemy's damage handling, the head-shot rule into the
// player's weapon hits, and the helicopter's replacement into the enemies'
// death step. Connected while the level's rules object is enabled and dropped
// when it goes, so no other scene inherits a level's rules, and a rules object
// going away takes only its own listeners with it.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "fps/hook_connection.h"

/// On the level's "GameController" object.
class LevelRuleHooks : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<fps::HookConnection> hooks_;  // held while enabled
};
