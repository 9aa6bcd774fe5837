// Arming the held volume.
#include "game/props/edge_climb_trigger_activate.h"

#include "engine/physics/box_collider.h"

// Any entry enables the held box; with no box set it does nothing.
void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Collider&) {
    if (engine::BoxCollider* box = triggerToActivate.get()) box->SetEnabled(true);
}
