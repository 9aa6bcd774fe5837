// Taking a pickup: once, and only when it does the player some good.
#include "fps/pickup.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "fps/fps_player.h"
#include "fps/player_weapons.h"

namespace fps {

bool Pickup::TryPickUp(FPSPlayer& player) {
    if (pickedUp || player.dead) return false;
    bool taken = false;
    switch (kind) {
        case PickupKind::Health:
            taken = player.HealPlayer(amount);
            break;
        case PickupKind::Ammo:
            if (PlayerWeapons* w = player.weapons.get()) taken = w->GiveAmmo(static_cast<int>(amount)) > 0;
            break;
    }
    if (!taken) return false;
    pickedUp = true;
    if (removeOnPickup) engine::Destroy(&gameObject());
    return true;
}

void Pickup::Touch(engine::Collider& other) {
    if (pickedUp) return;
    if (FPSPlayer* p = other.gameObject().GetComponentInParent<FPSPlayer>()) TryPickUp(*p);
}

// Staying counts too: a player standing on a health pack it could not use takes
// it the moment a bullet makes it useful.
void Pickup::OnTriggerEnter(engine::Collider& other) {
    Touch(other);
}
void Pickup::OnTriggerStay(engine::Collider& other) {
    Touch(other);
}

void Pickup::Update() {
    if (spinSpeed == 0 || transform().childCount() == 0) return;
    // The model (first child) turns; the volume stays put.
    engine::Transform* model = transform().GetChild(0);
    model->Rotate(engine::math::kUp, spinSpeed * engine::Time::deltaTime, engine::Space::World);
}

}  // namespace fps
