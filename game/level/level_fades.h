// The level scene's full-screen fades: the player's body asks for a fade from
// black when it starts, a fade to black when the player dies and a fade out
// with a reload when the map restarts; each request gets a LevelLoadFade of
// its own. Plugged in while the level's fades object is enabled, which the
// level builds before the player, so the body's first request finds it.
#pragma once

#include "engine/core/behaviour.h"
#include "fps/hook_connection.h"

namespace fps {
struct FadeRequest;
}

/// On the level's "LevelFades" object.
class LevelFades : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

    /// Starts the fade that answers `request` on a new "LevelLoadFade" object.
    static void Answer(const fps::FadeRequest& request);

  private:
    /// Held while enabled: a level loading over another one keeps its own listener
    /// when the old level's OnDisable drops the old one.
    fps::HookConnection fade_;
};
