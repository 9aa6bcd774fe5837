// Marks a full-screen picture that does not move while it is up: the splash,
// a loading screen, the black of a fade. While one is active the player sees
// nothing move, so the desktop backend does its long one-off work (the shader
// warm-up) between such frames, and its frame figures count the gaps behind a
// still picture apart from the frames where the picture moves.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class StillPicture : public Behaviour {
  public:
    StillPicture();
    ~StillPicture() override;
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;

    /// True while any still picture is active and enabled (the screen holds still).
    static bool Showing();

  private:
    static std::vector<const StillPicture*>& All();
};

}  // namespace engine
