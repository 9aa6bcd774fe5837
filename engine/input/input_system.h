// The input step of the frame: the first thing each frame does is apply what
// the backend queued since the last frame, so the game's Update, the widget
// dispatch and the player controls all see the same "down this frame".
#pragma once

#include "engine/core/engine_system.h"

namespace engine {

class InputSystem : public EngineSystem {
  public:
    /// Starts from a clean state: nothing held, nothing queued.
    InputSystem();
    ~InputSystem() override;
    void PollInput() override;
};

}  // namespace engine
