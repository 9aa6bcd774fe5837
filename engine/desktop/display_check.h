// Deciding whether the desktop run has a display to open. SDL quietly falls
// back to its invisible "offscreen" driver when there is no X or Wayland
// display, so the game checks the environment and the chosen driver itself
// and tells the player how to run without a window instead.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What the process environment says about displays.
struct DisplayEnvironment {
    std::string x11;          // $DISPLAY
    std::string wayland;      // $WAYLAND_DISPLAY
    std::string videoDriver;  // $SDL_VIDEODRIVER (an explicit choice of the person running the game)

    /// Reads the three variables of this process.
    static DisplayEnvironment FromProcess();
};

class DisplayCheck {
  public:
    /// True when the run may create its window: a display is named, the
    /// caller allows an invisible window (tests, benchmarks), or the
    /// offscreen driver was asked for by name in SDL_VIDEODRIVER.
    /// Otherwise false with the one-line message in `error`.
    static bool CanOpen(const DisplayEnvironment& env, bool allowOffscreen, std::string& error);
    /// After SDL started: refuses a driver that shows nothing ("offscreen",
    /// "dummy") unless such a driver is allowed as above.
    static bool AcceptDriver(std::string_view driver, const DisplayEnvironment& env, bool allowOffscreen,
                             std::string& error);
    /// The line printed when there is no display: what is missing and how to
    /// run headless. `driver` is SDL's choice when it had already started.
    static std::string NoDisplayMessage(const DisplayEnvironment& env, std::string_view driver = {});
    /// True for the SDL drivers that show nothing on a screen.
    static bool IsInvisibleDriver(std::string_view driver);
};

}  // namespace engine
