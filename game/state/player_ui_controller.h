// The player's on-screen controls in a level (fire, zoom, gun change, run, jump,
// reload, the zoom slider): each handler only raises the event-bus action of its
// name, and every frame the controller asks the HUD to refresh health and ammo.
// _PlayerUIManager does the work.
#pragma once

#include "engine/core/behaviour.h"

/// Button and slider targets of the HUD; each invokes the _EventManager action of
/// its name. Each frame, Update invokes PlayerHealth and then AmmoCount.
class _PlayerUIController : public engine::Behaviour {
  public:
    void Update() override;

    void FirePressed();
    void FireReleased();
    void ZoomPressed();
    void ZoomReleased();
    void GunChangePressed();
    void GunChangeReleased();
    void RunPressed();
    void RunReleased();
    /// Invokes Reload only when `button` is 0; any other value does nothing.
    void Reload(int button);
    /// The zoom slider moved.
    void ZoomValueChange();
    void JumpPressed();
    void JumpUnPressed();
};
