// What a level's enemy group does when the level set-up switches it on: turn
// the player to face the level's start direction, and (in the later levels)
// call the helicopter in. The set-up offers both; the scene decides who calls.
#pragma once

#include "engine/core/behaviour.h"

/// On each level's enemy group (levelAnimies entry); runs once the group is active.
class LevelStartCalls : public engine::Behaviour {
  public:
    // Designer-set.
    bool enableHeliCopter = false;  ///< start the helicopter's 40-second approach
    bool setPlayerPosition = true;  ///< turn the player to the start point's rotation

    void Start() override;
};
