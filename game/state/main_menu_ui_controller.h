// The buttons of the first front end's main menu (play, more apps, rate, and
// the quit prompt's yes and no): each handler only raises an event-bus action;
// MainMenuUIManager does the work.
#pragma once

#include "engine/core/behaviour.h"

/// Button targets of the main menu. Play invokes Next (the level dialogs share
/// that action); the others invoke the _EventManager action of their name.
class MainMenuUIController : public engine::Behaviour {
  public:
    void Play();
    void MoreApps();
    void RateUs();
    void Yes();
    void No();
};
