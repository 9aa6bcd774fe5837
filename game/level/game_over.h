// A deadly volume of a level (the lava of the Mars base): the player walking
// into it fails the level at once, through the dialogs on "UIManagers".
#pragma once

#include "engine/core/behaviour.h"

/// On a trigger volume; only a volume whose own tag is "lava" acts, and only on the
/// collider tagged "Player".
class GameOver : public engine::Behaviour {
  public:
    static constexpr const char* kVolumeTag = "lava";
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kDialogsObject = "UIManagers";

    void OnTriggerEnter(engine::Collider& other) override;
};
