// The loading scene's "press any key" prompt.
#include "game/frontend/press_any_key_to_continue.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/loading_screen.h"

// Turns the first key or touch after the load into the activation of the waiting scene. Start
// subscribes to the service, the listener sets the flag, and Update ignores input until then.
void PressAnyKeyToContinue::Start() {
    text = GetComponent<engine::Text>();
    if (engine::Text* label = text.get())
        label->SetEnabled(false);
    else
        engine::Log::Error("UI: the prompt '{}' has no text on its object", name());
    // Captured in place of a raw pointer, so a call after the prompt is destroyed finds null and
    // does nothing.
    engine::Ref<PressAnyKeyToContinue> self = this;
    engine::LoadingScreen::Instance().onSceneReady.AddListener(
        [self] {
            if (PressAnyKeyToContinue* prompt = self.get()) prompt->SceneReady();
        },
        this);
}

void PressAnyKeyToContinue::SceneReady() {
    if (engine::Text* label = text.get()) label->SetEnabled(true);
    sceneIsReady = true;
}

void PressAnyKeyToContinue::Update() {
    if (!sceneIsReady) return;
    bool pressed = engine::Input::anyKeyDown();
    // Only a new touch counts; a finger already resting on the screen does not activate the scene.
    for (const engine::Touch& touch : engine::Input::touches())
        pressed = pressed || touch.phase == engine::TouchPhase::Began;
    if (pressed) engine::LoadingScreen::Instance().Activate();
}
