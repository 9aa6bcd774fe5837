// The character panel's browsing and its way on to the mode panel.
#include "game/frontend/character_selection.h"

#include "engine/audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/frontend/main_menu.h"
#include "game/state/pref_keys.h"

// Turns a button's name into a step through the soldiers or a way out of the panel. Next and
// previous move `pointer` and hand over to ShowPointer, which switches models and picture to match
// it. Select stores `pointer` before the mode panel opens, while back leaves the store alone; both
// then hide this panel. A name outside the four is dropped before the click sounds.
void CharacterSelection::BtnActions(std::string name) {
    const bool known = name == "next" || name == "previous" || name == "select" || name == "back";
    if (!known) return;
    engine::SoundManager::PlaySound("Button");
    const int count = static_cast<int>(Characters.size());
    if (name == "next" || name == "previous") {
        if (count == 0) {
            engine::Log::Error("UI: the character panel '{}' has no soldiers to browse", this->name());
            return;
        }
        // Both ends wrap: with 4 soldiers, next from 3 gives 0 and previous from 0 gives 3.
        if (name == "next")
            pointer = pointer + 1 >= count ? 0 : pointer + 1;
        else
            pointer = pointer <= 0 ? count - 1 : pointer - 1;
        ShowPointer();
        return;
    }
    // Looked up before anything is stored, so without a menu the panel stays open and the choice
    // is not kept.
    Main_Menu* menu = Main_Menu::instance.get();
    if (!menu) {
        engine::Log::Error("UI: the character panel '{}' finds no classic main menu", this->name());
        return;
    }
    if (name == "select") {
        engine::Prefs::SetInt(pref_keys::SelectedPlayer.name, pointer);
        if (engine::GameObject* modes = menu->ModeSelection.get()) modes->SetActive(true);
    } else if (engine::GameObject* main = menu->MM.get()) {
        main->SetActive(true);
    }
    gameObject().SetActive(false);
}

void CharacterSelection::ShowPointer() {
    for (const engine::Ref<engine::GameObject>& c : Characters)
        if (engine::GameObject* g = c.get()) g->SetActive(false);
    const size_t shown = static_cast<size_t>(pointer);
    if (pointer < 0 || shown >= Characters.size()) {
        engine::Log::Error("UI: the character panel '{}' has no soldier {}", name(), pointer);
        return;
    }
    if (engine::GameObject* g = Characters[shown].get()) g->SetActive(true);
    // The model is already up here; a short Specs leaves the previous picture in place.
    if (shown >= Specs.size()) {
        engine::Log::Error("UI: the character panel '{}' has no details picture for soldier {}", name(),
                           pointer);
        return;
    }
    if (engine::Image* picture = SpecImage.get()) picture->sprite = Specs[shown];
}
