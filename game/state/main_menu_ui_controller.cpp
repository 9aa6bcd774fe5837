// The main menu's button handlers, each raising one event-bus action.
#include "game/state/main_menu_ui_controller.h"

#include "game/state/event_manager.h"

// Only one of the level and the main menu is loaded, so Next reaches the menu's Play alone.
void MainMenuUIController::Play() {
    _EventManager::Next.Invoke();
}
void MainMenuUIController::MoreApps() {
    _EventManager::MoreApps.Invoke();
}
void MainMenuUIController::RateUs() {
    _EventManager::RateUs.Invoke();
}
void MainMenuUIController::Yes() {
    _EventManager::Yes.Invoke();
}
void MainMenuUIController::No() {
    _EventManager::No.Invoke();
}
