// The notice the player sees on the first screen when this run's progress
// cannot be saved (the data folder is read-only, the save is locked by
// another program): one strip across the top of the screen saying so and
// why, gone after a few seconds. It never catches a tap.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace ridgefire {

class SaveNotice : public engine::Behaviour {
  public:
    /// Names a play script can check.
    static constexpr std::string_view kObjectName = "SaveNotice";
    static constexpr std::string_view kTextName = "SaveNoticeText";
    /// Real seconds the notice stays on screen.
    static constexpr double kShowSeconds = 10.0;

    /// "Progress will not be saved: <reason>".
    static std::string Message(std::string_view reason);
    /// Puts the notice on the current scene's screen.
    static void Show(std::string_view reason);

    void Update() override;

  private:
    double hideAt_ = 0;
};

}  // namespace ridgefire
