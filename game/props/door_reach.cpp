// Handing the doorway's entries to its leaves.
#include "game/props/door_reach.h"

#include "game/props/door.h"

// Relays trigger enter and stay events to the leaves in list order, passing over references that
// come back null.
void DoorReach::OnTriggerEnter(engine::Collider& other) {
    for (const auto& leaf : leaves)
        if (Door* d = leaf.get()) d->OnTriggerEnter(other);
}

void DoorReach::OnTriggerStay(engine::Collider& other) {
    for (const auto& leaf : leaves)
        if (Door* d = leaf.get()) d->OnTriggerStay(other);
}
