// The autoplay bot as the player of a play script's play-until lines: the
// script walks the menus and checks the store, the bot fights the level.
#pragma once

#include <memory>
#include <string>

#include "app/autoplay/autoplay_bot.h"
#include "engine/script/script_runner.h"

namespace engine {
class Engine;
}

namespace ridgefire {

class ScriptBotPilot : public engine::ScriptPilot {
  public:
    /// `engine` must outlive the pilot.
    explicit ScriptBotPilot(engine::Engine& engine) : engine_(engine) {}

    void Begin(const std::string& goal) override;
    bool Step(float seconds) override;
    void End() override;

  private:
    engine::Engine& engine_;
    std::unique_ptr<AutoplayBot> bot_;
};

}  // namespace ridgefire
