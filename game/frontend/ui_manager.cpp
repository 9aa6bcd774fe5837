// The gun shop's rules: start-up on the first sniper rifle, the per-frame
// display of coins, price and ownership, browsing, category changes and the
// purchase. Every list the shop indexes by a number is bounds-checked: a
// missing model, card or price is logged and that step is skipped.
#include "game/frontend/ui_manager.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/frontend/click_sound.h"
#include "game/frontend/orbit_camera.h"
#include "game/frontend/showcase_animation.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/pref_keys.h"

namespace {

// Keeps the shop's choice in step across three places: the index i, the shared selection in
// _Constants, and the models and card on screen. Bus actions change the choice while the manager
// is enabled, and Update rebuilds price, ownership key and button states from _Constants every
// frame. Pressing buy only opens a panel, using the price Update found last; Buy then looks
// everything up afresh before it writes to the prefs. Start has to fill gunsArray before browsing
// has anything to show.
constexpr const char* kShowClip = "GunsShowAnim";
// Equals the default length of a showcase clip, so the swap comes as the leaving motion ends. A
// clip given another length needs this changed with it.
constexpr float kLeaveSeconds = 0.25f;
constexpr float kBuyEffectSeconds = 5.0f;

// An unset reference is skipped without a log entry, so optional objects can be left empty in the
// scene.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.get()) g->SetActive(shown);
}

int Coins() {
    return engine::Prefs::GetInt(_Constants::totalCoins, pref_keys::TotalCoinsDefault);
}

}  // namespace

void _UIManager::OnEnable() {
    _EventManager::NextGun.Subscribe(this, &_UIManager::NextGun);
    _EventManager::PrevGun.Subscribe(this, &_UIManager::PrevGun);
    _EventManager::PistolsSelect.Subscribe(this, &_UIManager::PistolsSelect);
    _EventManager::SniperSelect.Subscribe(this, &_UIManager::SnipersSelect);
    _EventManager::RiflesSelect.Subscribe(this, &_UIManager::RiflesSelect);
    _EventManager::NextWeaponSelection.Subscribe(this, &_UIManager::NextWeaponSelection);
    _EventManager::Back.Subscribe(this, &_UIManager::Back);
    _EventManager::buyClick.Subscribe(this, &_UIManager::buyClick);
}

// Mirrors OnEnable pair by pair; an action added there needs its counterpart here, or it stays
// subscribed after the manager is disabled.
void _UIManager::OnDisable() {
    _EventManager::NextGun.Unsubscribe(this, &_UIManager::NextGun);
    _EventManager::PrevGun.Unsubscribe(this, &_UIManager::PrevGun);
    _EventManager::PistolsSelect.Unsubscribe(this, &_UIManager::PistolsSelect);
    _EventManager::SniperSelect.Unsubscribe(this, &_UIManager::SnipersSelect);
    _EventManager::RiflesSelect.Unsubscribe(this, &_UIManager::RiflesSelect);
    _EventManager::NextWeaponSelection.Unsubscribe(this, &_UIManager::NextWeaponSelection);
    _EventManager::Back.Unsubscribe(this, &_UIManager::Back);
    _EventManager::buyClick.Unsubscribe(this, &_UIManager::buyClick);
}

void _UIManager::Start() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!IsSoundOn() && audioSource) audioSource->Stop();

    // The shop always opens on the first sniper rifle.
    _Constants::constSelectedGunType = GunType::Sniper;
    i = 0;
    _Constants::constSelectedGunNumber = 0;
    gunPref = _Constants::GunOwnershipKey(GunType::Sniper, 0);

    // Hidden before the list is overwritten, because afterwards the old references are gone and
    // those models could no longer be reached from here.
    for (const auto& gun : gunsArray) SetShown(gun, false);
    gunsArray.assign(snipersArray.size(), nullptr);
    for (guns = 0; guns < static_cast<int>(snipersArray.size()); ++guns)
        gunsArray[static_cast<size_t>(guns)] = snipersArray[static_cast<size_t>(guns)];

    if (gunsArray.empty()) {
        engine::Log::Error("_UIManager: there are no sniper rifles to show");
    } else {
        SetShown(gunsArray[0], true);
        SetOrbitCentre(gunsArray[0].get());
    }

    // gunPref still names sniper rifle 0 here, so a new player owns that rifle from the start. The
    // HasKey tests keep values saved earlier from being overwritten.
    if (!engine::Prefs::HasKey(gunPref)) engine::Prefs::SetInt(gunPref, 1);
    if (!engine::Prefs::HasKey(_Constants::totalCoins))
        engine::Prefs::SetInt(_Constants::totalCoins, pref_keys::TotalCoinsDefault);
    // The level dialogs set the time scale to 0, and at 0 the showcase clip would not advance.
    engine::Time::timeScale = 1;
}

void _UIManager::Update() {
    int price = 0;
    // The result is kept for buyClick, which must not rely on gunPrice when the look-up failed,
    // since gunPrice then still holds its earlier value.
    priced_ = LookUpPrice(price);
    if (priced_) gunPrice = price;

    if (engine::Text* coins = totalCoinsText.get()) coins->text = fmt::format("{} $", Coins());
    if (engine::Text* label = priceText.get()) label->text = fmt::format("{} $", gunPrice);

    gunPref =
        _Constants::GunOwnershipKey(_Constants::constSelectedGunType, _Constants::constSelectedGunNumber);
    // Only a stored 1 counts as owned. Lock, price and buy button show together, and the next
    // button takes their place once the gun is owned.
    const bool owned = engine::Prefs::GetInt(gunPref, pref_keys::GunOwnedDefault) == 1;
    SetShown(lockImage, !owned);
    SetShown(nextButton, owned);
    SetShown(buyButton, !owned);
    if (engine::Text* label = priceText.get()) label->gameObject().SetActive(!owned);
}

// Writes price only on success. The type is tested before the number because the number's limit is
// read from that type's own row.
bool _UIManager::LookUpPrice(int& price) {
    const int type = static_cast<int>(_Constants::constSelectedGunType);
    const int number = _Constants::constSelectedGunNumber;
    if (type >= 0 && type < static_cast<int>(gunPrices.size()) && number >= 0 &&
        number < static_cast<int>(gunPrices[static_cast<size_t>(type)].size())) {
        price = gunPrices[static_cast<size_t>(type)][static_cast<size_t>(number)];
        // Forgetting the last unpriced gun here means it is logged again if the player returns to
        // it after a priced one.
        unpricedGun_.clear();
        return true;
    }
    const std::string key = _Constants::GunOwnershipKey(_Constants::constSelectedGunType, number);
    // Update asks every frame, so without this comparison a missing price would fill the log.
    if (key != unpricedGun_) {
        engine::Log::Error("_UIManager: no price for the gun {}; it cannot be bought", key);
        unpricedGun_ = key;
    }
    return false;
}

void _UIManager::ClickSound() {
    if (!IsSoundOn()) return;
    if (engine::AudioSource* source = audioSource.get(); source && buttonSound)
        source->PlayOneShot(buttonSound);
}

void _UIManager::SetOrbitCentre(engine::GameObject* gun) {
    engine::GameObject* cam = gunsCam.get();
    OrbitCamera* orbit = cam ? cam->GetComponent<OrbitCamera>() : nullptr;
    if (!orbit) {
        engine::Log::Error("_UIManager: the showcase camera has no orbit camera to turn round the gun");
        return;
    }
    // A null gun clears the target, so the camera does not go on holding the previous model.
    orbit->target = gun ? &gun->transform() : nullptr;
}

// Hides the whole category before checking the index, so a bad index leaves no model on show and
// the camera target as it was.
void _UIManager::ShowOnly(int index) {
    for (const auto& gun : gunsArray) SetShown(gun, false);
    if (index < 0 || index >= static_cast<int>(gunsArray.size())) {
        engine::Log::Error("_UIManager: no gun {} among the {} of this category", index, gunsArray.size());
        return;
    }
    SetShown(gunsArray[static_cast<size_t>(index)], true);
    SetOrbitCentre(gunsArray[static_cast<size_t>(index)].get());
}

void _UIManager::ShowCard() {
    const int number = _Constants::constSelectedGunNumber;
    // The tag starts at number 4, the fifth gun of a category; number 3 does not get it.
    SetShown(NewTag, number > 3);
    // Cards are cleared before the range check, so a gun without a card does not appear beside the
    // previous gun's card.
    for (const auto& card : sniperSprcs) SetShown(card, false);
    if (number < 0 || number >= static_cast<int>(sniperSprcs.size())) {
        engine::Log::Error("_UIManager: no stat card for gun number {} ({} cards)", number,
                           sniperSprcs.size());
        return;
    }
    SetShown(sniperSprcs[static_cast<size_t>(number)], true);
}

// Looked up on each call from the first model's parent, because gunsArray changes with the
// category.
ShowcaseAnimation* _UIManager::GunsAnimation() {
    engine::GameObject* first = gunsArray.empty() ? nullptr : gunsArray[0].get();
    engine::Transform* parent = first ? first->transform().parent() : nullptr;
    anim = parent ? parent->gameObject().GetComponent<ShowcaseAnimation>() : nullptr;
    if (!anim) engine::Log::Error("_UIManager: the gun models' parent has no showcase animation");
    return anim.get();
}

// Time and speed are set before Play, which reads both to decide whether the clip must start over.
// Leaving uses speed -1 from the end; arriving uses speed 1 and carries on from the time the clip
// has reached, normally 0 after leaving.
void _UIManager::PlayShowAnimation(float speed, bool fromEnd) {
    ShowcaseAnimation* player = GunsAnimation();
    ShowcaseAnimation::State* clip = player ? player->GetState(kShowClip) : nullptr;
    if (!clip) return;
    if (fromEnd) clip->time = clip->length;
    clip->speed = speed;
    player->Play(kShowClip);
}

void _UIManager::NextGun() {
    SetShown(AfterBuyEffect, false);
    PlayShowAnimation(1, false);
    ClickSound();
    // The size is cast before 1 is subtracted: an empty list gives -1 and i stays 0, whereas the
    // unsigned size would wrap to a huge limit. With five guns, i stops at 4.
    if (i < static_cast<int>(gunsArray.size()) - 1) {
        ++i;
        ShowOnly(i);
    }
    _Constants::constSelectedGunNumber = i;
    ShowCard();
}

void _UIManager::PrevGun() {
    SetShown(AfterBuyEffect, false);
    PlayShowAnimation(1, false);
    ClickSound();
    // From i = 0 this gives max(0, -1) = 0, so the first gun is simply shown again.
    i = std::max(0, i - 1);
    ShowOnly(i);
    _Constants::constSelectedGunNumber = i;
    ShowCard();
}

// Plays the clip backwards from its full pose, then lets NextGun swap the model and play it
// forwards. Swapping at once would change the gun in full view.
void _UIManager::NextGunPressed() {
    PlayShowAnimation(-1, true);
    Invoke(&_UIManager::NextGun, kLeaveSeconds);
}

void _UIManager::PrevGunPressed() {
    PlayShowAnimation(-1, true);
    Invoke(&_UIManager::PrevGun, kLeaveSeconds);
}

// Copies the references, so the designer's lists stay intact. The list passed in must not be
// gunsArray itself, since assign would empty it before the copy.
void _UIManager::SelectCategory(GunType type, const std::vector<engine::Ref<engine::GameObject>>& list) {
    _Constants::constSelectedGunType = type;
    for (const auto& gun : gunsArray) SetShown(gun, false);
    gunsArray.assign(list.size(), nullptr);
    for (guns = 0; guns < static_cast<int>(list.size()); ++guns)
        gunsArray[static_cast<size_t>(guns)] = list[static_cast<size_t>(guns)];
    i = 0;
    // Reset together with i; Update and Buy build the price and ownership key from this number and
    // the type set above.
    _Constants::constSelectedGunNumber = 0;
    if (gunsArray.empty()) {
        engine::Log::Error("_UIManager: there are no {} guns to show", GunTypeName(type));
    } else {
        SetShown(gunsArray[0], true);
        SetOrbitCentre(gunsArray[0].get());
    }
    // Every gun has a card of its own: the card and the "new" tag follow the gun now shown,
    // so a rifle never sits under the card or tag of the sniper rifle shown before it.
    ShowCard();
}

void _UIManager::PistolsSelect() {
    SelectCategory(GunType::Pistol, PistolsArray);
}
void _UIManager::SnipersSelect() {
    SelectCategory(GunType::Sniper, snipersArray);
}
void _UIManager::RiflesSelect() {
    SelectCategory(GunType::Rifle, riflesArray);
}

// Takes no coins itself. Having exactly the price is enough: 500 coins open the confirmation for a
// gun costing 500.
void _UIManager::buyClick() {
    ClickSound();
    if (!priced_) {
        engine::Log::Error("_UIManager: {} has no price; nothing to buy", gunPref);
        return;
    }
    if (Coins() >= gunPrice)
        SetShown(AreYouSurePanel, true);
    else
        SetShown(DoNotHaveEnoughCashPanel, true);
}

void _UIManager::Buy() {
    // Checked again at the press, from the gun chosen now: the confirm button can be
    // reached twice (a double tap) or after the gun became owned, and a purchase takes
    // the coins once, never for an owned gun and never more than the player has.
    int price = 0;
    if (!LookUpPrice(price)) return;  // logged by the look-up
    // Built from the current selection rather than taken from gunPref, which is only as recent as
    // the last Update.
    const std::string key =
        _Constants::GunOwnershipKey(_Constants::constSelectedGunType, _Constants::constSelectedGunNumber);
    if (engine::Prefs::GetInt(key, pref_keys::GunOwnedDefault) == 1) {
        engine::Log::Info("_UIManager: {} is already owned; nothing is taken", key);
        return;
    }
    const int coins = Coins();
    if (coins < price) {
        engine::Log::Error("_UIManager: {} costs {} and there are {} coins; nothing is bought", key, price,
                           coins);
        return;
    }
    gunPref = key;
    gunPrice = price;
    StartSequence(BuyEffectWait());
    // Every check that can refuse the purchase comes before this first write. With 900 coins and a
    // price of 400, the gun is marked owned and 500 remain; a second press then stops at the
    // ownership check.
    engine::Prefs::SetInt(gunPref, 1);
    engine::Prefs::AddInt(_Constants::totalCoins, -price, pref_keys::TotalCoinsDefault);
}

// Hides both panels, so the caller need not know which one buyClick opened.
void _UIManager::BackBuyPanels() {
    SetShown(AreYouSurePanel, false);
    SetShown(DoNotHaveEnoughCashPanel, false);
}

void _UIManager::NextWeaponSelection() {
    ClickSound();
    engine::SceneManager::LoadScene("ModeSelection");
}

void _UIManager::Back() {
    ClickSound();
    engine::SceneManager::LoadScene("MainMenu");
}

// Buy starts this without awaiting it, so ownership and coins are saved without waiting for the
// effect to end.
engine::Sequence _UIManager::BuyEffectWait() {
    SetShown(AfterBuyEffect, true);
    co_await engine::WaitForSeconds(kBuyEffectSeconds);
    SetShown(AfterBuyEffect, false);
}
