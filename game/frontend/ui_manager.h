// The gun shop of the first front end ("GunSelection"): one gun at a time on
// the showcase, in three categories, with its price, a lock while it is not
// owned and its stat card. The player browses, buys locked guns with
// coins, and goes on with an owned gun to mode selection. The chosen gun is
// left in _Constants::constSelectedGunType and constSelectedGunNumber for the level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/state/weapon_types.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine
class ShowcaseAnimation;

/// Does the work of the shop's buttons: _UIController raises the event-bus actions, and
/// this manager handles them while it is enabled.
class _UIManager : public engine::Behaviour {
  public:
    // Designer-set.
    std::vector<engine::Ref<engine::GameObject>>
        gunsArray;  ///< hidden at start, then the current category's models
    std::vector<engine::Ref<engine::GameObject>>
        sniperSprcs;                          ///< card slots by gun number, shared by every category
    engine::Ref<engine::GameObject> gunsCam;  ///< the showcase camera, with its OrbitCamera
    engine::Ref<engine::GameObject> AreYouSurePanel;
    engine::Ref<engine::GameObject> DoNotHaveEnoughCashPanel;
    std::vector<engine::Ref<engine::GameObject>> snipersArray;  ///< in gun-number order
    std::vector<engine::Ref<engine::GameObject>> riflesArray;
    std::vector<engine::Ref<engine::GameObject>> PistolsArray;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::GameObject> NewTag;
    engine::Ref<engine::Text> totalCoinsText;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> AfterBuyEffect;
    engine::AudioClipHandle buttonSound;
    /// Price in coins of every gun, by GunType value and then gun number: the one table
    /// both the price label and the purchase read.
    std::array<std::vector<int>, 3> gunPrices;

    // Runtime.
    int i = 0;            ///< index of the shown gun in gunsArray
    int guns = 0;         ///< fill count while a category is copied into gunsArray
    std::string gunPref;  ///< gun-ownership key of the shown gun
    int gunPrice = 0;     ///< price of the shown gun
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<ShowcaseAnimation> anim;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// The display refresh: coins, price, lock or owned state of the shown gun.
    void Update() override;

    /// Shows the next gun of the category; on the last gun the gun stays.
    void NextGun();
    /// Shows the previous gun of the category; on the first gun the gun stays.
    void PrevGun();
    /// NextGun and PrevGun after the shown gun has left the view (0.25 s of game time).
    void NextGunPressed();
    void PrevGunPressed();
    void PistolsSelect();
    void SnipersSelect();
    void RiflesSelect();
    /// The buy button: the confirmation when the coins suffice, else the not-enough-coins panel.
    void buyClick();
    /// The confirmation's buy button: the gun shown becomes owned and its price is paid, once;
    /// an owned gun, or one the coins do not cover, is not bought.
    void Buy();
    /// Closes the confirmation and the not-enough-coins panel.
    void BackBuyPanels();
    /// Goes on to mode selection with the shown gun.
    void NextWeaponSelection();
    /// Back to the main menu.
    void Back();
    /// Shows the purchase effect for 5 seconds of game time.
    engine::Sequence BuyEffectWait();

  private:
    void ClickSound();
    void SelectCategory(GunType type, const std::vector<engine::Ref<engine::GameObject>>& list);
    void ShowOnly(int index);
    void SetOrbitCentre(engine::GameObject* gun);
    void ShowCard();
    ShowcaseAnimation* GunsAnimation();
    void PlayShowAnimation(float speed, bool fromEnd);
    /// The table's price of the shown gun; false when the table has none (logged once per gun).
    bool LookUpPrice(int& price);

    std::string unpricedGun_;  // the gun whose missing price was logged last
    bool priced_ = false;      // the shown gun has a price in gunPrices
};
