// The mission scene's wiring of its rules into the player package: the
// player's death reaches the level handler, and in a battle mission the gun
// equipped on the gun panel is the starting weapon, with its showcase
// material, 150 rounds and a damage of 200. Connected while enabled, so no
// other scene inherits the mission's rules.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "fps/hook_connection.h"

namespace fps {
class PlayerWeapons;
}

class MissionRuleHooks : public engine::Behaviour {
  public:
    static constexpr int kFirstEquippableGun = 2;  ///< showcase guns 0 and 1 are the starting pair
    static constexpr int kEquippedRounds = 150;
    static constexpr float kEquippedDamage = 200;
    static constexpr const char* kBattleMode = "Level";

    void OnEnable() override;
    void OnDisable() override;

    /// When the player's weapons start: in mode "Level" with "Equiped" 2 or more, the
    /// material, then the equipped gun drawn first, owned, with 150 rounds and damage 200.
    static void StartWithEquippedGun(fps::PlayerWeapons& weapons);

  private:
    std::vector<fps::HookConnection> hooks_;  // held while enabled
};
