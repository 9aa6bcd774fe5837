// Where the enemies reach the level around them without knowing it: a shot-down
// helicopter asks the level set-up for its replacement through a hook that the
// level's rules listen on, so that the enemies never depend on
// the level's code. The enemies run without any hook set.
#pragma once

#include "fps/hook.h"

class EnemyHeliMovementController;

struct EnemyHooks {
    /// Once per helicopter, in its death step after the wreck is made: start the
    /// level set-up's helicopter re-enable sequence (in a level of the first front
    /// end, `GameController::instance->EnableHeliCopter()`). No listener: no replacement.
    /// The helicopter is about to disappear: do not keep the reference.
    static inline fps::Hook<void(EnemyHeliMovementController&)> heliDestroyed;

    /// Unplugs every listener (a level unloading, tests).
    static void Reset();
};
