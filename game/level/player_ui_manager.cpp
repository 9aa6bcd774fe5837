// The HUD's rules: what each control button writes into the player's input,
// when the scope overlay and zoom slider show, the health watch that fails the
// level, and the crosshair's picture, visibility and colour.
#include "game/level/player_ui_manager.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "fps/fps_player.h"
#include "fps/hooks.h"
#include "fps/input_control.h"
#include "fps/weapon_behavior.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"

engine::Ref<_PlayerUIManager> _PlayerUIManager::instance;

namespace {

using engine::GameObject;
using engine::Log;

struct Subscription {
    GameAction* action;
    void (_PlayerUIManager::*handler)();
};

// The bus actions the HUD serves, in the order it subscribes (and unsubscribes).
const std::array<Subscription, 14>& Subscriptions() {
    static const std::array<Subscription, 14> table{{
        {&_EventManager::FirePressed, &_PlayerUIManager::FirePressed},
        {&_EventManager::FireReleased, &_PlayerUIManager::FireReleased},
        {&_EventManager::ZoomPressed, &_PlayerUIManager::ZoomPressed},
        {&_EventManager::ZoomReleased, &_PlayerUIManager::ZoomReleased},
        {&_EventManager::GunChangePressed, &_PlayerUIManager::GunChangePressed},
        {&_EventManager::GunChangeReleased, &_PlayerUIManager::GunChangeReleased},
        {&_EventManager::RunPressed, &_PlayerUIManager::RunPressed},
        {&_EventManager::RunReleased, &_PlayerUIManager::RunReleased},
        {&_EventManager::PlayerHealth, &_PlayerUIManager::PlayerHealth},
        {&_EventManager::AmmoCount, &_PlayerUIManager::AmmoCount},
        {&_EventManager::ZoomValueChange, &_PlayerUIManager::ZoomValueChange},
        {&_EventManager::JumpPressed, &_PlayerUIManager::JumpPressed},
        {&_EventManager::JumpUnPressed, &_PlayerUIManager::JumpUnPressed},
        {&_EventManager::Reload, &_PlayerUIManager::Reload},
    }};
    return table;
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
bool Shown(const GameObject* object) {
    return object && object->activeSelf();
}

// The crosshair and the scope overlay lie over the view the player shoots into: a
// click or tap through them is a shot or a look, never a press on the interface.
void LetPointersThrough(GameObject& object) {
    for (engine::Graphic* g : object.GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------

void _PlayerUIManager::OnEnable() {
    instance = this;
    failRaised_ = false;
    reloadForm_ = false;
    sightShown_ = !IsReticleGun(_Constants::constSelectedGunNumber);
    SetShown(CrossHairReload.get(), false);
    if (GameObject* form = CrossHairReload.get()) LetPointersThrough(*form);

    const int gun = _Constants::constSelectedGunNumber;
    if (engine::Image* img = CrossHairImg.get()) {
        LetPointersThrough(img->gameObject());
        if (gun >= 0 && gun < static_cast<int>(CrossHairSprites.size()))
            img->sprite = CrossHairSprites[static_cast<size_t>(gun)];
        else
            Log::Error("HUD: no crosshair picture for gun number {} (CrossHairSprites holds {})", gun,
                       CrossHairSprites.size());
        if (IsReticleGun(gun)) {
            // Starts hidden: the reticle only shows once the player zooms.
            UpdateCrossHair();
            img->SetNativeSize();
        }
    } else {
        Log::Error("HUD: '{}' has no CrossHairImg to show", name());
    }
    if (GameObject* overlay = ZoomImage.get()) LetPointersThrough(*overlay);

    for (const Subscription& s : Subscriptions()) s.action->Subscribe(this, s.handler);
    ConnectHooks();
}

void _PlayerUIManager::Start() {
    SetShown(ZoomSlider ? &ZoomSlider->gameObject() : nullptr, false);
    fps::FPSPlayer* player = Player();
    if (!player || !PlayerInput()) {
        Log::Error(
            "HUD: '{}' has no player to drive: playerInputObject needs an FPSPlayer and an InputControl",
            name());
    }
    if (engine::Slider* bar = playerHealthSlider.get(); bar && player) bar->SetMaxValue(player->hitPoints);
}

void _PlayerUIManager::LateUpdate() {
    const fps::FPSPlayer* player = Player();
    const bool zoomed = player && player->zoomed;
    // The player stops being zoomed without a release too: sprinting, reloading,
    // changing guns, dying. The overlay and the hidden model must not outlive that.
    if ((Shown(ZoomImage.get()) || hiddenMesh_) &&
        (!zoomed || !scopedWeapon_ || CurrentWeapon() != scopedWeapon_.get()))
        HideScope();
    const fps::InputControl* in = PlayerInput();
    if (ZoomSlider && Shown(&ZoomSlider->gameObject()) && !(in && in->zoomHold) && !zoomed)
        SetShown(&ZoomSlider->gameObject(), false);
    // A gun put away in the middle of its reload never finishes it: the reload form
    // must not wait for it while the next gun is being drawn.
    if (reloadForm_) {
        const fps::WeaponBehavior* weapon = CurrentWeapon();
        if (!weapon || !weapon->isActiveAndEnabled() || !weapon->reloading) SetReloadForm(false);
    }
}

void _PlayerUIManager::OnDisable() {
    for (const Subscription& s : Subscriptions()) s.action->Unsubscribe(this, s.handler);
    hooks_.clear();
}

// ---- the player package's hooks ----------------------------------------------------

void _PlayerUIManager::ConnectHooks() {
    // The connections go with this HUD (dropped in OnDisable), so the listeners may hold `this`.
    hooks_.clear();
    hooks_.push_back(fps::Hooks::crosshairAim.Connect([this](fps::FPSPlayer&, fps::AimTarget target) {
        engine::Image* img = CrossHairImg.get();
        if (!img) return;
        if (target != fps::AimTarget::Enemy)
            img->color = engine::Color::White();
        else if (!IsReticleGun(_Constants::constSelectedGunNumber))
            img->color = engine::Color::Red();
    }));
    hooks_.push_back(fps::Hooks::sight.Connect([this](fps::FPSPlayer&, bool ordinary, bool) {
        // Set every frame rather than flipped on changes, so nothing can leave the
        // crosshair out of step with the sight.
        sightShown_ = IsReticleGun(_Constants::constSelectedGunNumber) ? !ordinary : ordinary;
        ApplyCrossHair();
    }));
    const auto updateCrossHair = [this](fps::WeaponBehavior& weapon) { UpdateCrossHair(weapon); };
    hooks_.push_back(fps::Hooks::weaponUpdate.Connect(updateCrossHair));
    hooks_.push_back(fps::Hooks::reloadStarted.Connect(updateCrossHair));
    hooks_.push_back(fps::Hooks::reloadFinished.Connect(updateCrossHair));
    hooks_.push_back(fps::Hooks::pointerOnInterface.Connect([](int pointerId) {
        if (!engine::Engine::Exists()) return false;
        const engine::UISystem* ui = engine::Engine::Get().GetSystem<engine::UISystem>();
        return ui && ui->IsPointerOnWidget(pointerId);
    }));
}

// ---- bus handlers --------------------------------------------------------------------

void _PlayerUIManager::FirePressed() {
    if (fps::InputControl* in = PlayerInput()) in->fireHold = true;
}
void _PlayerUIManager::FireReleased() {
    if (fps::InputControl* in = PlayerInput()) in->fireHold = false;
}
void _PlayerUIManager::RunPressed() {
    if (fps::InputControl* in = PlayerInput()) in->sprintHold = true;
}
void _PlayerUIManager::RunReleased() {
    if (fps::InputControl* in = PlayerInput()) in->sprintHold = false;
}
void _PlayerUIManager::JumpPressed() {
    if (fps::InputControl* in = PlayerInput()) in->jumpPress = true;
}
void _PlayerUIManager::JumpUnPressed() {
    if (fps::InputControl* in = PlayerInput()) in->jumpPress = false;
}
void _PlayerUIManager::GunChangePressed() {
    if (fps::InputControl* in = PlayerInput()) in->mouseWheel = 1.0f;
}
void _PlayerUIManager::GunChangeReleased() {
    if (fps::InputControl* in = PlayerInput()) in->mouseWheel = 0.0f;
}
void _PlayerUIManager::AmmoCount() {}
void _PlayerUIManager::Reload() {
    if (fps::InputControl* in = PlayerInput()) in->reloadPress = true;
}

void _PlayerUIManager::ZoomPressed() {
    fps::WeaponBehavior* weapon = CurrentWeapon();
    const bool aimsWithCrosshair = !weapon || weapon->def.showAimingCrosshair;
    if (fps::InputControl* in = PlayerInput()) in->zoomHold = true;
    if (aimsWithCrosshair) return;
    if (engine::Slider* slider = ZoomSlider.get()) {
        // The slider starts where the gun zooms now, so showing it changes nothing.
        slider->SetValueWithoutNotify(weapon->def.zoomFOV);
        slider->gameObject().SetActive(true);
    }
    StartSequence(ScopeSequence(engine::Ref<fps::WeaponBehavior>(weapon)));
}

void _PlayerUIManager::ZoomReleased() {
    if (fps::InputControl* in = PlayerInput()) in->zoomHold = false;
    fps::WeaponBehavior* weapon = CurrentWeapon();
    if (!weapon || weapon->def.showAimingCrosshair) return;
    const fps::FPSPlayer* player = Player();
    if (!(player && player->zoomed) && ZoomSlider) ZoomSlider->gameObject().SetActive(false);
    HideScope();
    SetShown(weapon->Mesh(), true);
}

void _PlayerUIManager::ZoomValueChange() {
    engine::Slider* slider = ZoomSlider.get();
    fps::WeaponBehavior* weapon = CurrentWeapon();
    if (slider && weapon) weapon->def.zoomFOV = slider->value();
}

void _PlayerUIManager::PlayerHealth() {
    const fps::FPSPlayer* player = Player();
    if (!player) return;
    float health = player->hitPoints;
    if (engine::Slider* bar = playerHealthSlider.get()) {
        bar->SetValue(health);
        health = bar->value();
    }
    // The dialogs start one failed sequence per GameFailed and set the flag only at its
    // end, a second later: raising it every frame meanwhile would stack up dialogs,
    // jingles and ads. Once per enabled HUD, while the level has not failed yet.
    if (health > kFailingHealth || _Constants::GameFailed || failRaised_) return;
    failRaised_ = true;
    _EventManager::GameFailed.Invoke();
}

// ---- scope and crosshair ---------------------------------------------------------

engine::Sequence _PlayerUIManager::ScopeSequence(engine::Ref<fps::WeaponBehavior> weapon) {
    co_await engine::WaitForSeconds(kScopeDelay);
    fps::WeaponBehavior* w = weapon.get();
    const fps::FPSPlayer* player = Player();
    if (w && player && player->zoomed && w == CurrentWeapon()) ShowScope(*w);
}

void _PlayerUIManager::ShowScope(fps::WeaponBehavior& weapon) {
    if (GameObject* mesh = weapon.Mesh()) {
        mesh->SetActive(false);
        hiddenMesh_ = mesh;
    }
    scopedWeapon_ = &weapon;
    SetShown(ZoomImage.get(), true);
}

void _PlayerUIManager::HideScope() {
    SetShown(ZoomImage.get(), false);
    SetShown(hiddenMesh_.get(), true);
    hiddenMesh_ = nullptr;
    scopedWeapon_ = nullptr;
}

void _PlayerUIManager::UpdateCrossHair() {
    if (engine::Image* img = CrossHairImg.get()) SetCrossHairShown(!img->gameObject().activeSelf());
}

void _PlayerUIManager::SetCrossHairShown(bool shown) {
    if (engine::Image* img = CrossHairImg.get()) img->gameObject().SetActive(shown);
}

void _PlayerUIManager::UpdateCrossHair(const fps::WeaponBehavior& weapon) {
    // Only the gun in hand speaks for the crosshair.
    if (&weapon != CurrentWeapon()) return;
    SetReloadForm(weapon.reloading && weapon.isActiveAndEnabled());
}

void _PlayerUIManager::SetReloadForm(bool on) {
    if (on == reloadForm_) return;
    reloadForm_ = on;
    ApplyCrossHair();
}

void _PlayerUIManager::ApplyCrossHair() {
    SetShown(CrossHairReload.get(), reloadForm_);
    SetCrossHairShown(sightShown_ && !reloadForm_);
}

// ---- the player ------------------------------------------------------------------------

fps::FPSPlayer* _PlayerUIManager::Player() const {
    const GameObject* body = playerInputObject.get();
    return body ? body->GetComponent<fps::FPSPlayer>() : nullptr;
}

fps::InputControl* _PlayerUIManager::PlayerInput() const {
    const GameObject* body = playerInputObject.get();
    return body ? body->GetComponent<fps::InputControl>() : nullptr;
}

fps::WeaponBehavior* _PlayerUIManager::CurrentWeapon() const {
    if (const fps::FPSPlayer* player = Player()) return player->CurrentWeapon();
    const GameObject* gun = GameObject::FindWithTag("gun");
    return gun ? gun->GetComponentInParent<fps::WeaponBehavior>() : nullptr;
}
