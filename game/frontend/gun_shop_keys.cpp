// Keys of the gun shop. An open panel takes the keys first, as it takes the taps.
#include "game/frontend/gun_shop_keys.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/frontend/ui_manager.h"
#include "game/state/ui_controller.h"

namespace {

bool Shown(const engine::Ref<engine::GameObject>& g) {
    return g && g->activeInHierarchy();
}

}  // namespace

void GunShopKeys::Update() {
    _UIController* c = controller.get();
    _UIManager* m = manager.get();
    if (!c || !m) return;
    using engine::Input;
    using engine::KeyCode;

    if (Shown(m->AreYouSurePanel) || Shown(m->DoNotHaveEnoughCashPanel)) {
        if (Input::GetBackKeyDown()) {
            m->BackBuyPanels();
        } else if (Input::GetKeyDown(KeyCode::Return)) {
            // Return confirms a purchase, as the panel's buy button does (buy, then close).
            if (Shown(m->AreYouSurePanel)) m->Buy();
            m->BackBuyPanels();
        }
        return;
    }
    if (Input::GetBackKeyDown())
        c->Back();
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        c->PrevGun();
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        c->NextGun();
    else if (Input::GetKeyDown(KeyCode::Alpha1))
        c->PistolsSelect();
    else if (Input::GetKeyDown(KeyCode::Alpha2))
        c->SniperSelect();
    else if (Input::GetKeyDown(KeyCode::Alpha3))
        c->RiflesSelect();
    else if (Input::GetKeyDown(KeyCode::Return)) {
        if (Shown(m->nextButton))
            c->NextWeaponSelection();
        else if (Shown(m->buyButton))
            c->buyClick();
    }
}
