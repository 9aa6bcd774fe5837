// The gun shop's button handlers, each raising one event-bus action.
#include "game/state/ui_controller.h"

#include "game/state/event_manager.h"

// Passes the gun shop's button presses on to the event bus, keeping no state of its own. The
// subscribed handlers have finished by the time a method returns.
void _UIController::NextGun() {
    // The qualifier matters: a bare NextGun here would name this method.
    _EventManager::NextGun.Invoke();
}
void _UIController::PrevGun() {
    _EventManager::PrevGun.Invoke();
}
void _UIController::PistolsSelect() {
    _EventManager::PistolsSelect.Invoke();
}
void _UIController::SniperSelect() {
    _EventManager::SniperSelect.Invoke();
}
void _UIController::RiflesSelect() {
    _EventManager::RiflesSelect.Invoke();
}
void _UIController::NextWeaponSelection() {
    _EventManager::NextWeaponSelection.Invoke();
}
void _UIController::Back() {
    _EventManager::Back.Invoke();
}
void _UIController::buyClick() {
    _EventManager::buyClick.Invoke();
}
