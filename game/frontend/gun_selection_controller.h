// The gun panel of the classic main menu (the gun showcase): one gun at a time
// on the turning stand (next, previous, or its own button in the row), its
// details picture and price, the lock and buy with a confirmation (or the
// not-enough-cash panel) for a gun not owned, and equip, which keeps the gun
// ("Equiped") and opens the level panel. Its cash is "TotalCash"; the ad
// manager refreshes it after a rewarded video has paid.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/image_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/cash_display.h"

class GunSelectionController : public engine::Behaviour, public CashDisplay {
  public:
    /// Guns 0 and 1 are every player's from the first start.
    static constexpr int kFreeGuns = 2;

    // Designer-set.
    std::vector<engine::Ref<engine::GameObject>> Guns;  ///< the gun models, by gun number
    std::vector<engine::Ref<engine::Button>> GunsBtn;   ///< one button per gun in the row
    engine::Ref<engine::GameObject> LockedImage;        ///< the lock over a gun not owned
    engine::Ref<engine::GameObject> BuyBtn;
    engine::Ref<engine::GameObject> SelectBtn;  ///< equip
    engine::Ref<engine::GameObject> AreSurePanel;
    engine::Ref<engine::GameObject> NotEnoughCashPanel;
    engine::Ref<engine::Image> SpecImage;     ///< the shown gun's details picture
    std::vector<engine::Sprite> Specs;        ///< one details picture per gun
    std::vector<int> CashToBuy;               ///< the price of each gun
    engine::Ref<engine::Text> TruckCashText;  ///< the shown gun's price
    engine::Ref<engine::Text> TotalCash;      ///< the player's cash
    /// Beside the row button of the equipped gun (moved there); may be unset.
    engine::Ref<engine::GameObject> EquippedMark;

    /// The gun panel of the current scene; set at start.
    static engine::Ref<GunSelectionController> instance;

    // Runtime.
    int pointer = 0;  ///< the gun shown

    /// Owns guns 0 and 1, shows the cash and gun `pointer`.
    void Start() override;
    void OnDestroy() override;

    /// The panel's buttons by name: "next", "previous", "select", "buy", "back", "backMode", "yes", "no".
    void BtnActions(std::string name);
    /// A gun's own button in the row: shows that gun, and its button becomes the one not pressable.
    void SelectGun(int gunNo);
    /// Shows "TotalCash" on the cash label.
    void UpdateCash() override;
    void DisableAllGuns();

    /// "GunUnlcked" + n is set.
    static bool IsOwned(int gunNo);

  private:
    /// Steps 2.2 and 2.3 of browsing: the model, picture, price and the owned state of `pointer`.
    void ShowPointer();
    void ShowOwnedState(bool owned);
    void PressableRow();
    void Buy();
    void ConfirmPurchase();
    void Equip();
    void MarkEquipped();
    /// `pointer` names a gun of `Guns`; logged when it does not.
    bool PointerInRange(const char* step) const;
};
