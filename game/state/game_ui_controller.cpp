// The level dialogs' button handlers, each raising one event-bus action.
#include "game/state/game_ui_controller.h"

#include "game/state/event_manager.h"

// Passes the level dialogs' button presses on to the event bus. Invoke is synchronous, so each
// method returns only after the subscribed handlers have run, and a press with no subscriber does
// nothing.
void _GameUIController::GamePaused() {
    _EventManager::GamePaused.Invoke();
}
void _GameUIController::GameFailed() {
    _EventManager::GameFailed.Invoke();
}
void _GameUIController::GameCompleted() {
    _EventManager::GameCompleted.Invoke();
}
void _GameUIController::Restart() {
    _EventManager::Restart.Invoke();
}
void _GameUIController::Resume() {
    _EventManager::Resume.Invoke();
}
// The main menu's Play raises this same action.
void _GameUIController::Next() {
    _EventManager::Next.Invoke();
}
void _GameUIController::Home() {
    _EventManager::Home.Invoke();
}
void _GameUIController::OK() {
    _EventManager::OK.Invoke();
}
void _GameUIController::RateUs() {
    _EventManager::RateUs.Invoke();
}
