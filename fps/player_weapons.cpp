// Drawing, changing and firing the player's guns.
#include "fps/player_weapons.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "fps/fps_player.h"
#include "fps/fps_walker.h"
#include "fps/hooks.h"
#include "fps/input_control.h"
#include "fps/mouse_look.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_sway_receiver.h"

namespace fps {

// Keeps one gun of the order active as the gun in hand and turns each frame's input into weapon
// changes, reloads, melee and shots. Awake links the guns to this holder and sets up their rounds;
// Start switches them off and draws the first; Update then drives the gun in hand. Selections go
// through SelectWeapon and end in Draw, either at once or after a timed sequence during which
// `switching` keeps Update from acting on presses. Aim, spread and recoil go through the camera
// and the player's body.
void PlayerWeapons::Awake() {
    for (size_t i = 0; i < weaponOrder.size(); ++i) {
        WeaponBehavior* w = weaponOrder[i].get();
        if (!w) {
            engine::Log::Error("FPS: weapon {} of '{}' is missing", i, name());
            continue;
        }
        w->holder = this;
        // Weapons not drawn yet have not woken; their rounds must be there for the
        // level's start-up hook all the same.
        w->InitAmmo();
    }
}

// The hook runs before the checks, so an order or first weapon it sets is still validated here
// before anything is drawn.
void PlayerWeapons::Start() {
    if (Hooks::weaponsStarting) Hooks::weaponsStarting(*this);
    if (weaponOrder.empty()) {
        engine::Log::Error("FPS: '{}' has no weapons", name());
        return;
    }
    if (firstWeapon < 0 || firstWeapon >= static_cast<int>(weaponOrder.size()) || !weaponOrder[firstWeapon]) {
        engine::Log::Error("FPS: first weapon {} of '{}' is not in its {} weapons; drawing weapon 0",
                           firstWeapon, name(), weaponOrder.size());
        firstWeapon = 0;
    }
    // Draw switches off only the gun at currentWeapon, which is still -1 here, so without this
    // loop other guns could stay active beside the first.
    for (const auto& w : weaponOrder)
        if (w) w->gameObject().SetActive(false);
    if (WeaponBehavior* first = weaponOrder[firstWeapon].get()) first->haveWeapon = true;
    Draw(firstWeapon);
    if (auto* sway = GetComponent<WeaponSwayReceiver>()) sway->SetSwayAmount(swayAmount, dzAiming);
}

void PlayerWeapons::Update() {
    FPSPlayer* p = player.get();
    // Dead, or the level paused behind a dialog: the guns stay quiet.
    if ((p && p->dead) || engine::Time::timeScale <= 0) return;
    InputControl* in = Controls();
    if (!in || switching) return;
    const InputActions& a = in->Frame();

    if (a.selectSlot >= 0) {
        // Number keys count the owned guns in order.
        int owned = -1;
        for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i) {
            // `owned` goes up only at owned guns, so slots count from 0 and skip the rest: with
            // guns 0, 3 and 5 owned, slot 1 selects position 3. A slot past the last owned gun
            // does nothing.
            if (weaponOrder[i] && weaponOrder[i]->haveWeapon && ++owned == a.selectSlot) {
                SelectWeapon(i);
                break;
            }
        }
    } else if (a.weaponStep != 0) {
        StepWeapon(a.weaponStep);
    }
    // Tested again because the selection above may have begun a timed change. After an immediate
    // change the new gun takes this frame's presses.
    if (switching) return;

    WeaponBehavior* w = CurrentWeapon();
    if (!w) return;
    if (a.reloadDown) w->Reload();
    if (a.meleeDown) w->Melee();
    const bool trigger = w->def.automatic ? a.fire : a.fireDown;
    if (trigger) w->Fire();
    // Comes after Fire, so a shot that empties the magazine can start the reload in the same
    // frame. Without the reserve test, an empty gun would ask for a reload every frame.
    if (autoReload && !w->reloading && w->def.bulletsPerClip > 0 && w->bulletsLeft == 0 && w->ammo > 0)
        w->Reload();
}

WeaponBehavior* PlayerWeapons::CurrentWeapon() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weaponOrder.size())) return nullptr;
    return weaponOrder[currentWeapon].get();
}

WeaponBehavior* PlayerWeapons::WeaponAt(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponOrder.size())) {
        engine::Log::Error("FPS: no weapon {} in the {} of '{}'", index, weaponOrder.size(), name());
        return nullptr;
    }
    return weaponOrder[index].get();
}

// True means the change was accepted, not finished: in a timed change currentWeapon stays on the
// old gun until Draw runs.
bool PlayerWeapons::SelectWeapon(int index, bool immediate) {
    WeaponBehavior* w = WeaponAt(index);
    if (!w || !w->haveWeapon || index == currentWeapon) return false;
    if (immediate || switchTime <= 0 || !isActiveAndEnabled()) {
        Draw(index);
        return true;
    }
    if (switching) return false;
    StartSequence(SwitchSequence(index));
    return true;
}

bool PlayerWeapons::StepWeapon(int step) {
    const int n = static_cast<int>(weaponOrder.size());
    if (n == 0 || step == 0) return false;
    const int dir = step > 0 ? 1 : -1;
    int i = currentWeapon < 0 ? 0 : currentWeapon;
    for (int k = 1; k < n; ++k) {
        // C++ keeps the sign in %, hence the added n: from gun 0 of 5 a step of -1 gives -1, then
        // 4. As k stops at n - 1, the search never returns to its starting position.
        const int j = ((i + dir * k) % n + n) % n;
        if (weaponOrder[j] && weaponOrder[j]->haveWeapon) return SelectWeapon(j);
    }
    return false;
}

engine::Sequence PlayerWeapons::SwitchSequence(int index) {
    switching = true;
    co_await engine::WaitForSeconds(switchTime);
    switching = false;
    Draw(index);
}

// Checks neither range nor ownership; callers do that first. Drawing the gun already in hand
// leaves it active and just publishes its ammunition again.
void PlayerWeapons::Draw(int index) {
    // The old gun goes away in the same frame the new one comes up, so exactly
    // one object tagged "gun" is active at any time.
    if (WeaponBehavior* old = CurrentWeapon(); old && currentWeapon != index)
        old->gameObject().SetActive(false);
    currentWeapon = index;
    if (WeaponBehavior* w = CurrentWeapon()) w->gameObject().SetActive(true);
    PublishAmmo();
}

// One gun at most takes rounds. What it has no room for is not offered to the next gun.
int PlayerWeapons::GiveAmmo(int rounds) {
    if (rounds <= 0) return 0;
    if (WeaponBehavior* w = CurrentWeapon()) {
        if (int added = w->GiveAmmo(rounds); added > 0) return added;
    }
    for (const auto& ref : weaponOrder) {
        WeaponBehavior* w = ref.get();
        if (w && w->haveWeapon && w != CurrentWeapon())
            if (int added = w->GiveAmmo(rounds); added > 0) return added;
    }
    return 0;
}

engine::Ray PlayerWeapons::AimRay() const {
    if (engine::Transform* cam = cameraTransform.get()) return engine::Ray(cam->position(), cam->forward());
    return engine::Ray(transform().position(), transform().forward());
}

// The factors multiply: a spread of 2 with a move factor of 1.5 becomes 3 when moving, 6 when also
// sprinting and 9 when also off the ground.
float PlayerWeapons::SpreadFor(const WeaponBehavior& weapon) const {
    FPSPlayer* p = player.get();
    const bool zoomed = p && p->zoomed;
    float spread = zoomed ? weapon.def.spreadZoomed : weapon.def.spreadUnzoomed;
    if (FPSWalker* walk = p ? p->walker.get() : nullptr) {
        if (walk->moving) spread *= weapon.def.moveSpreadFactor;
        if (walk->sprintActive) spread *= 2;
        if (walk->crouched) spread *= 0.7f;
        if (!walk->grounded) spread *= 1.5f;
    }
    return spread;
}

void PlayerWeapons::Kick(float pitch, float yaw) {
    if (MouseLook* look = Look()) look->AddRecoil(pitch, yaw);
}

void PlayerWeapons::ReportHit() {
    if (FPSPlayer* p = player.get()) p->feedback.FlashHitMarker();
}

engine::Transform* PlayerWeapons::Shooter() const {
    FPSPlayer* p = player.get();
    return p ? &p->transform() : nullptr;
}

// With no gun in hand the last text stays and the hook is not called.
void PlayerWeapons::PublishAmmo() {
    WeaponBehavior* w = CurrentWeapon();
    if (!w) return;
    ammoText = w->AmmoText();
    if (Hooks::ammoText) Hooks::ammoText(ammoText);
}

InputControl* PlayerWeapons::Controls() const {
    FPSPlayer* p = player.get();
    return p ? p->input.get() : nullptr;
}

MouseLook* PlayerWeapons::Look() const {
    engine::Transform* cam = cameraTransform.get();
    return cam ? cam->gameObject().GetComponent<MouseLook>() : nullptr;
}

}  // namespace fps
