// The game's window as the display of a play script run in it: each of the
// script's frames handles the window's events, runs, and is shown, and the
// script's screenshot lines keep what the player saw.
#pragma once

#include <string>

#include "engine/script/script_runner.h"

namespace engine {
class DesktopPlatform;
class Engine;
}  // namespace engine

namespace ridgefire {

class WindowScriptDisplay : public engine::ScriptDisplay {
  public:
    /// Both must outlive the display; the platform is open, its systems added to `engine`.
    WindowScriptDisplay(engine::Engine& engine, engine::DesktopPlatform& platform)
        : engine_(engine), platform_(platform) {}

    bool Frame(float seconds) override;
    bool Screenshot(const std::string& path, std::string& why) override;

  private:
    engine::Engine& engine_;
    engine::DesktopPlatform& platform_;
};

}  // namespace ridgefire
