// The buttons of the first front end's gun shop (next and previous gun, the
// category buttons, continue, back, buy): each handler only raises the
// event-bus action of its name; _UIManager does the work.
#pragma once

#include "engine/core/behaviour.h"

/// Button targets of the gun shop; each invokes the _EventManager action of its name.
class _UIController : public engine::Behaviour {
  public:
    void NextGun();
    void PrevGun();
    void PistolsSelect();
    void SniperSelect();
    void RiflesSelect();
    void NextWeaponSelection();
    void Back();
    void buyClick();
};
