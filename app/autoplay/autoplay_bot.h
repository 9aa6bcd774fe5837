// The autoplay bot: plays the whole game as a person would, from the main menu
// through the gun shop, mode and level selection into the levels and on from
// one level to the next, only through the input queue and the widgets. It
// prints one line per screen and per level outcome. `ridgefire --autoplay`
// steps it once before every frame.
#pragma once

#include <functional>
#include <string>

#include "app/autoplay/autoplay_stop.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/level_pilot.h"
#include "app/autoplay/menu_pilot.h"
#include "app/autoplay/play_context.h"

namespace engine {
class Engine;
}

namespace ridgefire {

class AutoplayBot {
  public:
    struct Options {
        AutoplayStop stop;
        /// Receives each progress line (no newline); empty prints it to stdout.
        std::function<void(const std::string&)> say;
        float thinkSeconds = 0.3f;  ///< pause after each tap, seconds of real time
        LevelPilot::Aim aim;
    };

    /// `engine` must outlive the bot.
    AutoplayBot(engine::Engine& engine, Options options);

    /// Looks at the screen and queues this frame's input; call before each Engine::Frame with
    /// the frame's real length in seconds.
    void Step(float seconds);
    /// Step then Engine::Frame, `frames` times or until finished(); the frames run.
    long long Run(long long frames, float seconds);
    /// Lets go of every key, button and finger it holds.
    void LetGo();
    /// The stop condition has been met (never with AutoplayStop::Kind::Never).
    bool finished() const { return finished_; }

    int levelsCompleted() const { return completed_; }
    int levelsFailed() const { return failed_; }
    /// Levels it restarted from the pause dialog after a long while without a kill.
    int levelsGivenUp() const { return gaveUp_; }
    /// Survival waves seen completed, over every run of the survival scene.
    int wavesCompleted() const { return wavesCompleted_; }

  private:
    static constexpr const char* kSurvivalScene = "SurvivalMode";
    static constexpr float kSurvivalHurtHealth = 65;  ///< below this it fetches a health crate in survival
    /// Between two waves it fills a magazine this low (a third of the rifle's 30): the next
    /// wave would find it nearly empty.
    static constexpr int kSurvivalLullReload = 10;
    /// Between two waves it fetches the crates the waves dropped while its reserve is below
    /// four of the rifle's magazines, or it is hurt at all.
    static constexpr int kSurvivalStockUpReserve = 120;
    /// Notices a newly completed survival wave (once each) and says so.
    bool WaveCompleted();

    engine::Engine& engine_;
    Options options_;
    PlayContext context_;
    BotHands hands_;
    MenuPilot menus_;
    LevelPilot level_;
    std::string scene_;
    int sceneHandle_ = 0;  // a restarted level is a new load of the same scene
    int completed_ = 0;
    int failed_ = 0;
    int gaveUp_ = 0;
    int wavesSeen_ = 0;  // the highest wave number announced completed in this survival run
    int wavesCompleted_ = 0;
    double survivalStart_ = 0;  // game clock when the survival scene began
    bool finished_ = false;
};

}  // namespace ridgefire
