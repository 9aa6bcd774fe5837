// The bot's frame: notice a new screen, then let the pilot of that screen act.
#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "app/autoplay/scene_reader.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/state/object_names.h"
#include "scenes/scene_lists.h"

namespace ridgefire {

AutoplayBot::AutoplayBot(engine::Engine& engine, Options options)
    : engine_(engine),
      options_(std::move(options)),
      hands_(engine),
      menus_(hands_, context_),
      level_(hands_, context_) {
    context_.say = options_.say ? options_.say : [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    context_.thinkSeconds = options_.thinkSeconds;
    level_.aim = options_.aim;
}

void AutoplayBot::Step(float seconds) {
    if (finished_) return;
    hands_.BeginFrame(seconds);
    const std::string& scene = SceneReader::SceneName();
    const int handle = SceneReader::SceneHandle();
    if (handle != sceneHandle_) {
        sceneHandle_ = handle;
        if (scenes::IsLevelScene(scene_)) level_.LetGo();
        hands_.ReleaseAll();
        scene_ = scene;
        context_.say("screen " + scene);
        menus_.SceneStarted();
        // Between survival waves there is time to heal: the bot goes for a health crate
        // sooner than in a level, where the next soldier is already on its way.
        level_.aim = options_.aim;
        if (scene == kSurvivalScene) {
            level_.aim.hurtHealth = std::max(level_.aim.hurtHealth, kSurvivalHurtHealth);
            level_.aim.resupplyWhenDry = true;  // the waves drop crates; there is no shop to go to
            level_.aim.reloadInLullBelow = kSurvivalLullReload;
            level_.aim.stockUpReserveBelow = kSurvivalStockUpReserve;
            context_.mode = "survival";
            context_.level = 1;
            // A completed message already up (a bot handed the controls mid-run) is not new.
            wavesSeen_ = 0;
            const std::string message = SceneReader::TextOf(object_names::WaveText);
            if (message.find("Completed") != std::string::npos)
                wavesSeen_ = static_cast<int>(SceneReader::NumberIn(message).value_or(0));
            survivalStart_ = engine::Time::time;
        }
        if (scenes::IsLevelScene(scene)) level_.SceneStarted(engine::Time::time);
        hands_.Pause(0.5f);  // a player looks at a new screen before touching it
        return;
    }
    if (scenes::IsLevelScene(scene)) {
        const LevelOutcome outcome = level_.Step(seconds);
        if (outcome == LevelOutcome::Complete) ++completed_;
        if (outcome == LevelOutcome::Failed) ++failed_;
        if (outcome == LevelOutcome::GaveUp) ++gaveUp_;
        const AutoplayStop& stop = options_.stop;
        if (scene == kSurvivalScene && stop.kind == AutoplayStop::Kind::Waves) {
            // A run that ends short of the waves asked for cannot reach them: a restart counts anew.
            const bool reached = WaveCompleted() && wavesSeen_ >= stop.waves;
            if (reached || outcome == LevelOutcome::Failed || outcome == LevelOutcome::GaveUp) {
                if (!reached) context_.say(fmt::format("survival run over after {} waves", wavesSeen_));
                LetGo();
                finished_ = true;
                return;
            }
        } else if (scene == kSurvivalScene) {
            WaveCompleted();
        }
        if ((stop.kind == AutoplayStop::Kind::LevelComplete && outcome == LevelOutcome::Complete) ||
            (stop.kind == AutoplayStop::Kind::LevelFailed && outcome == LevelOutcome::Failed) ||
            (stop.kind == AutoplayStop::Kind::Levels && outcome != LevelOutcome::None &&
             completed_ + failed_ + gaveUp_ >= stop.levels)) {
            LetGo();
            finished_ = true;
        }
        return;
    }
    if (!hands_.busy()) menus_.Step(scene);
}

// The survival scene's wave message, read as a player reads it: "Wave # 3  Completed...!".
bool AutoplayBot::WaveCompleted() {
    const std::string message = SceneReader::TextOf(object_names::WaveText);
    if (message.find("Completed") == std::string::npos) return false;
    const auto number = SceneReader::NumberIn(message);
    if (!number || *number <= wavesSeen_) return false;
    wavesSeen_ = static_cast<int>(*number);
    ++wavesCompleted_;
    context_.say(fmt::format("survival wave {} completed at {:.1f} s", wavesSeen_,
                             engine::Time::time - survivalStart_));
    return true;
}

void AutoplayBot::LetGo() {
    level_.LetGo();
    hands_.ReleaseAll();
}

long long AutoplayBot::Run(long long frames, float seconds) {
    long long ran = 0;
    // The step that finishes the run still gets its frame, so the releases it queued are not left
    // waiting.
    for (; ran < frames && !finished_; ++ran) {
        Step(seconds);
        engine_.Frame(seconds);
    }
    return ran;
}

}  // namespace ridgefire
