// Pressing a menu button from the keyboard.
#include "game/frontend/key_shortcut.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

// Polls the keys every frame and invokes the button's own onClick, so a key press runs the same
// handlers as a tap; Start looks for a Button on the same object when none was assigned.
KeyShortcut* KeyShortcut::Attach(engine::Button& button, engine::KeyCode key, bool backKey) {
    auto* shortcut = button.gameObject().AddComponent<KeyShortcut>();
    shortcut->key = key;
    shortcut->backKey = backKey;
    shortcut->button = &button;
    return shortcut;
}

void KeyShortcut::Start() {
    if (!button.get()) button = GetComponent<engine::Button>();
    if (!button.get()) engine::Log::Error("UI: key shortcut '{}' has no button to press", name());
}

void KeyShortcut::Update() {
    const bool pressed = (key != engine::KeyCode::None && engine::Input::GetKeyDown(key)) ||
                         (backKey && engine::Input::GetBackKeyDown());
    if (!pressed) return;
    engine::Button* target = button.get();
    if (!target || !target->IsInteractable()) return;
    // Without a UI system the reachability test is skipped and the press still goes through, with
    // IsInteractable as the only check.
    if (auto* ui = engine::Engine::Get().GetSystem<engine::UISystem>())
        if (!ui->CheckTap(*target).reachable()) return;
    target->onClick.Invoke();
}
