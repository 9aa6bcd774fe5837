// The settings screen: stored values in, the player's changes out.
#include "game/settings/settings_panel.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace {

// Carries values both ways between the settings store and the panel's widgets. A player's change
// arrives by row index, goes into the store at once, and the row's text is then drawn from what
// the store gives back. Refresh redraws the rows from the store, also when the store reports a
// change while the panel is open. Rebinding spans frames: Rebind marks a row in listening_, Update
// polls for a key and binds it, and RefreshKeys draws the waiting state, so it has to run after
// listening_ changes.
constexpr engine::Color kKeyColor{0.96f, 0.95f, 0.92f, 1};
constexpr engine::Color kConflictColor{1.0f, 0.42f, 0.32f, 1};
constexpr engine::Color kWaitingColor{1.0f, 0.80f, 0.20f, 1};

// The keys a rebind may take, in the order they are looked at.
engine::KeyCode KeyPressedNow() {
    // The lowest key code wins when several keys go down in the same frame; the others are
    // dropped, since the caller stops waiting after one key.
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        const auto key = static_cast<engine::KeyCode>(i);
        if (key == engine::KeyCode::Escape) continue;  // the back key gives up waiting
        if (engine::Input::GetKeyDown(key)) return key;
    }
    return engine::KeyCode::None;
}

}  // namespace

void SettingsPanel::Awake() {
    // A change made elsewhere (F11, another screen) shows here while the panel is open.
    engine::Ref<SettingsPanel> self(this);
    // The callback looks the panel up through a Ref on each call, so it does nothing once the
    // panel is gone. A closed panel can skip the work because Open refreshes it anyway.
    watch_ = engine::Settings::Subscribe([self](std::string_view) {
        if (SettingsPanel* p = self.get(); p && p->isOpen()) p->Refresh();
    });
}

void SettingsPanel::OnDestroy() {
    watch_.Reset();
}

bool SettingsPanel::isOpen() const {
    const engine::GameObject* r = root.get();
    return r && r->activeInHierarchy();
}

void SettingsPanel::Open() {
    listening_ = -1;
    if (engine::GameObject* r = root.get()) r->SetActive(true);
    if (engine::GameObject* e = touchLayoutEditor.get()) e->SetActive(false);
    ShowPage(0);
    Refresh();
    engine::Log::Info("SETTINGS: opened");
}

void SettingsPanel::Close() {
    if (listening_ >= 0) {
        listening_ = -1;
        RefreshKeys();
        return;
    }
    if (engine::GameObject* r = root.get()) r->SetActive(false);
}

void SettingsPanel::ShowPage(int page) {
    if (page < 0 || page >= static_cast<int>(pages.size())) {
        engine::Log::Error("SETTINGS: there is no page {} (the panel has {})", page, pages.size());
        return;
    }
    page_ = page;
    // Changing page drops a pending rebind; otherwise Update would go on taking the next key for a
    // row that may no longer be shown.
    listening_ = -1;
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::GameObject* p = pages[i].get()) p->SetActive(static_cast<int>(i) == page);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (engine::Button* t = tabs[i].get())
            if (auto* face = t->gameObject().GetComponent<engine::Image>())
                face->color = static_cast<int>(i) == page ? activeTabColor : tabColor;
    RefreshKeys();
}

std::string SettingsPanel::Shown(const NumberRow& row, int value) {
    return fmt::format("{}{}", value, row.unit);
}

void SettingsPanel::SetNumber(int row, float value) {
    if (row < 0 || row >= static_cast<int>(numbers.size())) return;
    NumberRow& r = numbers[static_cast<size_t>(row)];
    const int v = static_cast<int>(std::lround(value));
    engine::Settings::Set(*r.setting, v);
    // Read back from the store instead of reusing v, so the text shows what is really held even if
    // that differs from the request.
    if (engine::Text* t = r.value.get()) t->text = Shown(r, engine::Settings::Get(*r.setting));
}

void SettingsPanel::SetSwitch(int row, bool on) {
    if (row < 0 || row >= static_cast<int>(switches.size())) return;
    SwitchRow& r = switches[static_cast<size_t>(row)];
    engine::Settings::Set(*r.setting, on ? 1 : 0);
    if (engine::Text* t = r.value.get()) t->text = engine::Settings::GetBool(*r.setting) ? "ON" : "OFF";
}

void SettingsPanel::StepChoice(int row) {
    if (row < 0 || row >= static_cast<int>(choices.size())) return;
    ChoiceRow& r = choices[static_cast<size_t>(row)];
    if (r.values.empty()) return;
    const int now = engine::Settings::Get(*r.setting);
    // A stored value that matches no entry leaves this at 0 and so counts as the first. With
    // values 30, 60, 120, a stored 120 gives 2, and (2 + 1) % 3 = 0 wraps round to 30; a stored 45
    // steps to 60.
    size_t at = 0;
    for (size_t i = 0; i < r.values.size(); ++i)
        if (r.values[i] == now) at = i;
    engine::Settings::Set(*r.setting, r.values[(at + 1) % r.values.size()]);
    Refresh();
}

void SettingsPanel::Rebind(int row) {
    if (row < 0 || row >= static_cast<int>(keys.size())) return;
    // Only marks the row; Update takes the key when it next polls. Another call during the wait
    // moves the wait to the new row.
    listening_ = row;
    RefreshKeys();
}

void SettingsPanel::ResetKeys() {
    listening_ = -1;
    ControlBindings::ResetAll();
    RefreshKeys();
}

void SettingsPanel::ResetSettings() {
    // The two exceptions are told apart by address, so All() has to list these same objects for
    // them to be skipped.
    for (const engine::SettingDef* setting : engine::settings::All()) {
        // The window's own state and the touch layout have screens of their own.
        if (setting == &engine::settings::kFullscreen || setting == &engine::settings::kTouchOpacity)
            continue;
        engine::Settings::Reset(*setting);
    }
    Refresh();
}

void SettingsPanel::OpenTouchLayout() {
    if (engine::GameObject* e = touchLayoutEditor.get()) e->SetActive(true);
}

void SettingsPanel::Update() {
    if (listening_ < 0 || !isOpen()) return;
    const engine::KeyCode key = KeyPressedNow();
    if (key == engine::KeyCode::None) return;
    const KeyRow& row = keys[static_cast<size_t>(listening_)];
    // Cleared before binding, so a refused key ends the wait as well, and RefreshKeys below puts
    // the old key's label back.
    listening_ = -1;
    if (ControlBindings::Bind(row.action, key))
        engine::Log::Info("SETTINGS: {} is now on {}", ControlBindings::Def(row.action).name,
                          engine::KeyCodeName(key));
    RefreshKeys();
}

void SettingsPanel::Refresh() {
    for (NumberRow& r : numbers) {
        const int v = engine::Settings::Get(*r.setting);
        // Set without notifying, so that showing a stored value is not taken for a move by the
        // player and written back.
        if (engine::Slider* s = r.slider.get()) s->SetValueWithoutNotify(static_cast<float>(v));
        if (engine::Text* t = r.value.get()) t->text = Shown(r, v);
    }
    for (SwitchRow& r : switches) {
        const bool on = engine::Settings::GetBool(*r.setting);
        if (engine::Toggle* t = r.toggle.get()) t->SetIsOnWithoutNotify(on);
        if (engine::Text* t = r.value.get()) t->text = on ? "ON" : "OFF";
    }
    for (ChoiceRow& r : choices) {
        const int now = engine::Settings::Get(*r.setting);
        std::string name = std::to_string(now);
        for (size_t i = 0; i < r.values.size() && i < r.names.size(); ++i)
            if (r.values[i] == now) name = r.names[i];
        if (engine::Text* t = r.value.get()) t->text = name;
    }
    if (engine::Text* t = saveFolderText.get()) {
        const std::string folder = engine::DataFolder::InUse().string();
        t->text = folder.empty() ? std::string("(this run keeps no saves)") : folder;
    }
    RefreshKeys();
}

void SettingsPanel::RefreshKeys() {
    std::string conflicts;
    for (size_t i = 0; i < keys.size(); ++i) {
        KeyRow& r = keys[i];
        engine::Text* t = r.key.get();
        if (!t) continue;
        // The waiting row is drawn before any lookup, so its present key and clashes stay hidden
        // until the wait ends.
        if (static_cast<int>(i) == listening_) {
            t->text = "press a key";
            t->color = kWaitingColor;
            continue;
        }
        const engine::KeyCode key = ControlBindings::KeyFor(r.action);
        t->text = std::string(ControlBindings::KeyLabel(key));
        const std::vector<ControlAction> clash = ControlBindings::ConflictsOf(r.action);
        t->color = clash.empty() ? kKeyColor : kConflictColor;
        // Each clashing row is coloured, but only the first clash is put into words. If Jump and
        // then Reload are both on R, the Jump row fills the text and the Reload row finds it
        // already filled.
        if (!clash.empty() && conflicts.empty())
            conflicts =
                fmt::format("{} is on both {} and {}", ControlBindings::KeyLabel(key),
                            ControlBindings::Def(r.action).label, ControlBindings::Def(clash.front()).label);
    }
    if (engine::Text* hint = keyHint.get()) {
        if (listening_ >= 0) {
            hint->text =
                fmt::format("Press a key or mouse button for {}. Esc gives up.",
                            ControlBindings::Def(keys[static_cast<size_t>(listening_)].action).label);
            hint->color = kWaitingColor;
        } else if (!conflicts.empty()) {
            hint->text = conflicts + ": both act on it.";
            hint->color = kConflictColor;
        } else {
            hint->text = "Pick an action to give it another key.";
            hint->color = kKeyColor;
        }
    }
}
