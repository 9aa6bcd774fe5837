// The level scene's wiring of its rules into the packages that carry them: the
// kill rule into every enemy's damage handling, the head-shot rule into the
// player's weapon hits, and the helicopter's replacement into the enemies'
// death step. Plugged in while the level's rules object is enabled, unplugged
// when it goes, so no other scene inherits a level's rules.
#pragma once

#include "engine/core/behaviour.h"

/// On the level's "GameController" object.
class LevelRuleHooks : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool installed_ = false;
};
