// Quitting through the engine's application service.
#include "game/props/application_manager.h"

#include "engine/services/application.h"

void ApplicationManager::Quit() {
    engine::Application::Quit();
}
