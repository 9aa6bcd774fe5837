// The health read-out of the HUD: the player's hit points as a whole number.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}
namespace fps {
class FPSPlayer;
}

/// Each frame `txt` shows the hit points of `player`, truncated towards zero.
class PlayerHealth : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::Text> txt;
    engine::Ref<fps::FPSPlayer> player;

    void Start() override;
    void Update() override;
};
