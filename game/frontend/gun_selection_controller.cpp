// The gun panel's browsing, buying and equipping.
#include "game/frontend/gun_selection_controller.h"

#include <string>

#include "engine/audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/main_menu.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"

// Runs a gun panel around `pointer`, the index shared by the models, row buttons, pictures and
// prices. Browsing or a row button moves `pointer`, then PressableRow and ShowPointer redraw the
// panel to match, while buying and equipping act on whatever gun it names. Cash, ownership and the
// equipped gun live in the prefs and are read again when needed. A purchase takes two steps: Buy
// only opens a panel, and ConfirmPurchase changes the store. `instance` is set in Start, so it is
// empty before that.
engine::Ref<GunSelectionController> GunSelectionController::instance;

namespace {

// An unset reference is skipped without a log, so a panel or button missing from the scene does
// not stop the step that uses it.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.get()) g->SetActive(shown);
}

// Read from the prefs on each call with no copy kept here, so a change made elsewhere counts at
// once.
int Cash() {
    return engine::Prefs::GetInt(pref_keys::TotalCash.name, pref_keys::TotalCash.defaultValue);
}

void Click() {
    engine::SoundManager::PlaySound("Button");
}

}  // namespace

// Any value but 0 counts as owned; a gun with no stored value falls back to the shared default.
bool GunSelectionController::IsOwned(int gunNo) {
    return engine::Prefs::GetInt(_Constants::GunUnlockedKey(gunNo), pref_keys::GunUnlckedDefault) != 0;
}

void GunSelectionController::Start() {
    instance = this;
    // Runs at each start, before anything can ask IsOwned; setting the flag to 1 again changes
    // nothing.
    for (int n = 0; n < kFreeGuns; ++n) engine::Prefs::SetInt(_Constants::GunUnlockedKey(n), 1);
    UpdateCash();
    DisableAllGuns();
    if (PointerInRange("open")) {
        if (engine::GameObject* g = Guns[static_cast<size_t>(pointer)].get()) g->SetActive(true);
        if (static_cast<size_t>(pointer) < Specs.size())
            if (engine::Image* picture = SpecImage.get())
                picture->sprite = Specs[static_cast<size_t>(pointer)];
        if (static_cast<size_t>(pointer) < CashToBuy.size())
            if (engine::Text* price = TruckCashText.get())
                price->text = std::to_string(CashToBuy[static_cast<size_t>(pointer)]);
    }
    if (!GunsBtn.empty())
        if (engine::Button* first = GunsBtn.front().get()) first->SetInteractable(false);
    // The owned look is set without asking IsOwned, which fits the starting `pointer` of 0, one of
    // the free guns.
    SetShown(BuyBtn, false);
    SetShown(LockedImage, false);
    SetShown(SelectBtn, true);
    MarkEquipped();
}

// Cleared only while it still names this panel: if another panel's Start has already taken it
// over, that one must stay.
void GunSelectionController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// The guard to pass before indexing Guns with `pointer`. It covers Guns alone, so Specs, CashToBuy
// and GunsBtn need their own size checks. `step` only completes the log message.
bool GunSelectionController::PointerInRange(const char* step) const {
    if (pointer >= 0 && static_cast<size_t>(pointer) < Guns.size()) return true;
    engine::Log::Error("UI: the gun panel '{}' has no gun {} to {} ({} guns)", name(), pointer, step,
                       Guns.size());
    return false;
}

// Names outside the list fall through and do nothing, not even a click.
void GunSelectionController::BtnActions(std::string name) {
    const int count = static_cast<int>(Guns.size());
    if (name == "next" || name == "previous") {
        Click();
        // With no guns the wrap below would give 0 for next and -1 for previous, neither of them a
        // gun.
        if (count == 0) {
            engine::Log::Error("UI: the gun panel '{}' has no guns to browse", this->name());
            return;
        }
        // With 5 guns, next from 4 gives 0 and previous from 0 gives 4.
        if (name == "next")
            pointer = pointer + 1 >= count ? 0 : pointer + 1;
        else
            pointer = pointer <= 0 ? count - 1 : pointer - 1;
        PressableRow();
        ShowPointer();
    } else if (name == "select") {
        Equip();
    } else if (name == "buy") {
        Buy();
    } else if (name == "yes") {
        ConfirmPurchase();
    } else if (name == "no") {
        Click();
        SetShown(AreSurePanel, false);
    } else if (name == "back") {
        // Closes only the not-enough-cash panel; leaving the gun panel itself is "backMode".
        Click();
        SetShown(NotEnoughCashPanel, false);
    } else if (name == "backMode") {
        Click();
        gameObject().SetActive(false);
        if (Main_Menu* menu = Main_Menu::instance.get())
            SetShown(menu->ModeSelection, true);
        else
            engine::Log::Error("UI: the gun panel '{}' finds no classic main menu", this->name());
    }
}

void GunSelectionController::SelectGun(int gunNo) {
    Click();
    // Refused before `pointer` changes, so a wrongly set button leaves the current gun on show.
    if (gunNo < 0 || static_cast<size_t>(gunNo) >= Guns.size()) {
        engine::Log::Error("UI: the gun panel '{}' has no gun {} ({} guns)", name(), gunNo, Guns.size());
        return;
    }
    pointer = gunNo;
    // The row shows which gun is up, as browsing does: the shown gun's button is the one not pressable.
    PressableRow();
    ShowPointer();
}

void GunSelectionController::UpdateCash() {
    if (engine::Text* label = TotalCash.get()) label->text = std::to_string(Cash());
}

void GunSelectionController::DisableAllGuns() {
    for (const engine::Ref<engine::GameObject>& g : Guns)
        if (engine::GameObject* gun = g.get()) gun->SetActive(false);
}

// Enables the whole row first and then disables the shown gun's button; the other order would
// enable that one again.
void GunSelectionController::PressableRow() {
    for (const engine::Ref<engine::Button>& b : GunsBtn)
        if (engine::Button* button = b.get()) button->SetInteractable(true);
    if (pointer >= 0 && static_cast<size_t>(pointer) < GunsBtn.size())
        if (engine::Button* shown = GunsBtn[static_cast<size_t>(pointer)].get())
            shown->SetInteractable(false);
}

// A missing picture or price is logged and the previous one stays up, but the owned state is still
// refreshed, so the buttons match the new gun.
void GunSelectionController::ShowPointer() {
    if (!PointerInRange("show")) return;
    const size_t shown = static_cast<size_t>(pointer);
    DisableAllGuns();
    if (engine::GameObject* g = Guns[shown].get()) g->SetActive(true);
    if (shown < Specs.size()) {
        if (engine::Image* picture = SpecImage.get()) picture->sprite = Specs[shown];
    } else {
        engine::Log::Error("UI: the gun panel '{}' has no details picture for gun {}", name(), pointer);
    }
    if (shown < CashToBuy.size()) {
        if (engine::Text* price = TruckCashText.get()) price->text = std::to_string(CashToBuy[shown]);
    } else {
        engine::Log::Error("UI: the gun panel '{}' has no price for gun {}", name(), pointer);
    }
    ShowOwnedState(IsOwned(pointer));
}

// Buy and lock appear together and equip is their opposite, so a gun never offers both buy and
// equip here.
void GunSelectionController::ShowOwnedState(bool owned) {
    SetShown(BuyBtn, !owned);
    SetShown(LockedImage, !owned);
    SetShown(SelectBtn, owned);
}

// Moves no cash: it only picks the panel to open. Cash equal to the price is enough, so 500
// against a price of 500 asks for confirmation.
void GunSelectionController::Buy() {
    if (!PointerInRange("buy")) return;
    if (static_cast<size_t>(pointer) >= CashToBuy.size()) {
        engine::Log::Error("UI: the gun panel '{}' has no price for gun {}; it cannot be bought", name(),
                           pointer);
        return;
    }
    if (Cash() < CashToBuy[static_cast<size_t>(pointer)])
        SetShown(NotEnoughCashPanel, true);
    else
        SetShown(AreSurePanel, true);
}

void GunSelectionController::ConfirmPurchase() {
    Click();
    // The same index checks as in Buy, as the price is read again here; on failure the
    // confirmation closes and nothing is charged.
    if (!PointerInRange("buy") || static_cast<size_t>(pointer) >= CashToBuy.size()) {
        SetShown(AreSurePanel, false);
        return;
    }
    const int price = CashToBuy[static_cast<size_t>(pointer)];
    // Stored before UpdateCash, which reads the label's number from the prefs: 1200 with a price
    // of 500 then shows 700.
    engine::Prefs::SetInt(pref_keys::TotalCash.name, Cash() - price);
    UpdateCash();
    engine::Prefs::SetInt(_Constants::GunUnlockedKey(pointer), 1);
    SetShown(AreSurePanel, false);
    SetShown(BuyBtn, false);
    SetShown(LockedImage, false);
    SetShown(SelectBtn, true);
}

void GunSelectionController::Equip() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowUnityAd();
    Click();
    if (!PointerInRange("equip")) return;
    engine::Prefs::SetInt(pref_keys::Equiped.name, pointer);
    // Called after the choice is stored, because MarkEquipped reads the equipped gun from the
    // prefs, not from `pointer`.
    MarkEquipped();
    Main_Menu* menu = Main_Menu::instance.get();
    // The gun is already equipped and marked at this point; without a menu only the move to the
    // level panel is dropped, and this panel stays open.
    if (!menu) {
        engine::Log::Error("UI: the gun panel '{}' finds no classic main menu", name());
        return;
    }
    menu->inLevelSelection = true;
    // Called before the level panel is shown, so its setup comes ahead of its activation.
    menu->initialize_LSS();
    SetShown(menu->LSS, true);
    gameObject().SetActive(false);
}

// One marker serves the whole row by being moved under the equipped gun's button.
void GunSelectionController::MarkEquipped() {
    engine::GameObject* mark = EquippedMark.get();
    if (!mark) return;
    const int equipped = engine::Prefs::GetInt(pref_keys::Equiped.name, pref_keys::Equiped.defaultValue);
    // Checked against GunsBtn, not Guns, since the mark needs a button to hang on. A stored number
    // without one hides the mark, so it does not stay beside the wrong gun.
    if (equipped < 0 || static_cast<size_t>(equipped) >= GunsBtn.size() ||
        !GunsBtn[static_cast<size_t>(equipped)].get()) {
        engine::Log::Error("UI: \"Equiped\" is {}, but the gun panel '{}' has {} guns; no gun is marked",
                           equipped, name(), GunsBtn.size());
        mark->SetActive(false);
        return;
    }
    mark->transform().SetParent(&GunsBtn[static_cast<size_t>(equipped)]->transform(), false);
    mark->SetActive(true);
}
