// The mission level's rules: the spawn, the count of enemies left, and the
// outcome's screen five seconds of game time after the outcome. A second
// "last" kill, or a death and a kill in the same five seconds, would open a
// second screen and pay twice; the first outcome stands instead.
#include "game/level/level_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/level/mission_outcome_screen.h"

engine::Ref<LevelHandler> LevelHandler::_instance;
MissionOutcomeScreen* (*LevelHandler::outcomeScreen)() = [] {
    return static_cast<MissionOutcomeScreen*>(nullptr);
};

void LevelHandler::Awake() {
    enemiesAtStart_ = totalEnemies;
    engine::Transform* spawn = PlayerSpawnPosition.get();
    engine::GameObject* player = Player.get();
    if (!spawn || !player) {
        engine::Log::Error("LEVEL: the mission level '{}' has no {}; the player stays where it is", name(),
                           !spawn ? "PlayerSpawnPosition" : "Player");
        return;
    }
    player->transform().SetPositionAndRotation(spawn->position(), spawn->rotation());
}

void LevelHandler::OnEnable() {
    if (instanceTaken_) return;
    instanceTaken_ = true;
    _instance = this;
}

void LevelHandler::enemy_killed() {
    totalEnemies -= 1;
    if (totalEnemies <= 0) Decide(Outcome::Complete);
}

void LevelHandler::player_Dead() {
    engine::Log::Info("{}", kPlayerDeadLogLine);
    Decide(Outcome::Failed);
}

void LevelHandler::Decide(Outcome outcome) {
    if (outcome_ != Outcome::None) {
        engine::Log::Info("LEVEL: the mission already {}; a later {} is ignored",
                          outcome_ == Outcome::Complete ? "is complete" : "failed",
                          outcome == Outcome::Complete ? "kill" : "death");
        return;
    }
    outcome_ = outcome;
    StartSequence(ShowOutcomeLater(outcome));
}

engine::Sequence LevelHandler::ShowOutcomeLater(Outcome outcome) {
    co_await engine::WaitForSeconds(kOutcomeDelay);
    MissionOutcomeScreen* screen = outcomeScreen ? outcomeScreen() : nullptr;
    if (!screen) {
        engine::Log::Warning("LEVEL: no mission screens to show the mission's end on");
        co_return;
    }
    if (outcome == Outcome::Complete)
        screen->show_levelComplete();
    else
        screen->show_levelFailed();
}
