// The level's start calls into the level set-up.
#include "game/level/level_start_calls.h"

#include "engine/core/log.h"
#include "game/level/game_controller.h"

// Makes the designer-chosen start calls, the player's turn before the helicopter; with no
// GameController instance it logs an error and makes neither call.
void LevelStartCalls::Start() {
    GameController* setup = GameController::instance.get();
    if (!setup) {
        engine::Log::Error("LEVEL: the enemy group '{}' found no level set-up to start", name());
        return;
    }
    if (setPlayerPosition) setup->SetPlayerPosition();
    if (enableHeliCopter) setup->EnableHeliCopter();
}
