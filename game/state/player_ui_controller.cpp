// The HUD's control handlers, each raising one event-bus action, and the
// per-frame refresh requests of the health bar and the ammo read-out.
#include "game/state/player_ui_controller.h"

#include "game/state/event_manager.h"

void _PlayerUIController::Update() {
    // The HUD relies on this order: health, then ammo, once each per frame.
    _EventManager::PlayerHealth.Invoke();
    _EventManager::AmmoCount.Invoke();
}

void _PlayerUIController::FirePressed() {
    _EventManager::FirePressed.Invoke();
}
void _PlayerUIController::FireReleased() {
    _EventManager::FireReleased.Invoke();
}
void _PlayerUIController::ZoomPressed() {
    _EventManager::ZoomPressed.Invoke();
}
void _PlayerUIController::ZoomReleased() {
    _EventManager::ZoomReleased.Invoke();
}
void _PlayerUIController::GunChangePressed() {
    _EventManager::GunChangePressed.Invoke();
}
void _PlayerUIController::GunChangeReleased() {
    _EventManager::GunChangeReleased.Invoke();
}
void _PlayerUIController::RunPressed() {
    _EventManager::RunPressed.Invoke();
}
void _PlayerUIController::RunReleased() {
    _EventManager::RunReleased.Invoke();
}

void _PlayerUIController::Reload(int button) {
    if (button == 0) _EventManager::Reload.Invoke();
}

void _PlayerUIController::ZoomValueChange() {
    _EventManager::ZoomValueChange.Invoke();
}
void _PlayerUIController::JumpPressed() {
    _EventManager::JumpPressed.Invoke();
}
void _PlayerUIController::JumpUnPressed() {
    _EventManager::JumpUnPressed.Invoke();
}
