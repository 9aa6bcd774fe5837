// Opening the doorway's leaves.
#include "game/props/door_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/props/door.h"

void DoorManager::OnTriggerEnter(engine::Collider& other) {
    // Not looking at `open`: an open leaf starts its opening again.
    if (Door* d = door1.get()) d->OpenDoor();
    if (Door* d = door2.get()) d->OpenDoor();
    const engine::GameObject& who = other.gameObject();
    engine::Log::Info("DOOR: '{}' opened by '{}' ({})", name(), who.name, who.tag);
}

void DoorManager::OnTriggerStay(engine::Collider& other) {
    if (Door* d = door1.get()) d->OnTriggerStay(other);
    if (Door* d = door2.get()) d->OnTriggerStay(other);
}
