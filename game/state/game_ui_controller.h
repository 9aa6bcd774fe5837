// The buttons of the level's dialogs (pause, outcome, objective, rating): each
// handler only raises the event-bus action of its name; _GameUIManager does the
// work.
#pragma once

#include "engine/core/behaviour.h"

/// Button targets of the level dialogs; each invokes the _EventManager action of its name.
class _GameUIController : public engine::Behaviour {
  public:
    void GamePaused();
    void GameFailed();
    void GameCompleted();
    void Restart();
    void Resume();
    void Next();
    void Home();
    void OK();
    void RateUs();
};
