// A fresh bot for each play-until line, stopping at the line's goal; its
// progress lines go to the log.
#include "app/autoplay/script_bot_pilot.h"

#include "engine/core/log.h"

namespace ridgefire {

void ScriptBotPilot::Begin(const std::string& goal) {
    AutoplayBot::Options options;
    if (std::optional<AutoplayStop> stop = AutoplayStop::Parse(goal)) options.stop = *stop;
    options.say = [](const std::string& line) { engine::Log::Info("AUTOPLAY: {}", line); };
    bot_ = std::make_unique<AutoplayBot>(engine_, std::move(options));
}

bool ScriptBotPilot::Step(float seconds) {
    if (!bot_) return false;
    bot_->Step(seconds);
    return bot_->finished();
}

void ScriptBotPilot::End() {
    if (bot_) bot_->LetGo();
    bot_.reset();
}

}  // namespace ridgefire
