// Per-frame calls into the desktop runtime.
#include "engine/desktop/desktop_system.h"

#include "engine/desktop/desktop_runtime.h"

namespace engine {

// Forwards the engine's input, scene and render steps to the shared runtime; while that is not
// open the steps do nothing and a scene switch may go ahead at once.
void DesktopSystem::PollInput() {
    if (runtime_->isOpen()) runtime_->BeginFrame();
}

void DesktopSystem::SceneLoaded(Scene&) {
    if (!runtime_->isOpen()) return;
    runtime_->FreeForgottenPictures();
    runtime_->SceneSwitched();
}

bool DesktopSystem::ReadyForSceneSwitch() {
    return !runtime_->isOpen() || runtime_->ReadyForSceneSwitch();
}

void DesktopSystem::Render() {
    if (runtime_->isOpen()) runtime_->DrawFrame();
}

}  // namespace engine
