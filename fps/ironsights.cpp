// Zooming and the weapon holder's place in front of the eye.
#include "fps/ironsights.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "fps/fps_player.h"
#include "fps/fps_walker.h"
#include "fps/input_control.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_sway_receiver.h"

namespace fps {

// Zooming and gun placement meet in two blends. Update reads the player's state each frame,
// decides `zoomed` and eases `aimBlend` and `lowerBlend` towards 0 or 1; PlaceHolder turns them
// into an offset in the eye's space. PlaceHolder needs the eye already placed for the frame, so it
// runs on the camera's call and not from Update.
void Ironsights::Update() {
    FPSPlayer* p = player.get();
    if (!p) return;
    WeaponBehavior* w = p->CurrentWeapon();
    InputControl* in = p->input.get();
    FPSWalker* walk = p->walker.get();
    PlayerWeapons* holder = p->weapons.get();
    reloading = w && w->reloading;
    const bool switching = holder && holder->switching;
    const bool sprinting = walk && walk->sprintActive;
    // Worked out afresh each frame, so a reload, swing, gun change or sprint ends the zoom even
    // while the button stays held.
    const bool canZoom = w && !p->dead && !reloading && w->meleeSwingDelay <= 0 && !switching && !sprinting;
    p->zoomed = canZoom && in && in->Frame().zoom;

    const float dt = engine::Time::deltaTime;
    // With aimSpeed 10 the full travel takes 0.1 s, whatever the frame rate.
    aimBlend = engine::math::MoveTowards(aimBlend, p->zoomed ? 1.0f : 0.0f, aimSpeed * dt);
    lowerBlend = engine::math::MoveTowards(lowerBlend, sprinting || switching ? 1.0f : 0.0f, aimSpeed * dt);
}

void Ironsights::PlaceHolder() {
    engine::Transform* holder = weaponHolder.get();
    engine::Transform* eye = cameraTransform.get();
    if (!holder || !eye) return;
    // With the default offsets, aimBlend 0.5 gives (0.09, -0.16, 0.325); a full lowerBlend then
    // adds (0, -0.25, -0.1) on top.
    const engine::Vector3 offset = engine::math::Lerp(hipPosition, aimPosition, aimBlend) +
                                   loweredOffset * lowerBlend + engine::Vector3{side, raise, 0};
    const engine::Quaternion view = eye->rotation();
    holder->SetPosition(eye->position() + view * offset);
    // The gun sway turns the holder itself when the game has put one there.
    if (!holder->gameObject().GetComponent<WeaponSwayReceiver>()) holder->SetRotation(view);
}

}  // namespace fps
