// The door leaf's opening, closing and slide steps.
#include "game/props/door.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/props/door_animation.h"

void Door::Awake() {
    anim = GetComponent<DoorAnimation>();
    StartlocalPos = transform().localPosition();
}

bool Door::OpensFor(const engine::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    return tag == "Player" || tag == "Enemy";
}

void Door::OnTriggerEnter(engine::Collider& other) {
    if (OpensFor(other) && !open) OpenDoor();
}

void Door::OnTriggerStay(engine::Collider& other) {
    // Someone still in the doorway as it shuts (or waiting at the closed leaf)
    // opens it again, rather than being swept or shut in by the leaf.
    if (!open && OpensFor(other)) OpenDoor();
}

void Door::OpenDoor() {
    const bool wasOpen = open;
    open = true;
    DoorAnimation* a = anim.get();
    if (!a) {
        engine::Log::Info("DOOR: '{}' opens{}", name(), PlaySound() ? " (door sound)" : "");
        return;
    }
    if (wasOpen && !a->playing && a->time >= a->length) {
        // Standing open: it stays so, and its clip's end event runs again (the
        // scene starts the wait to close afresh there).
        if (a->onOpened) a->onOpened();
        return;
    }
    if (a->playing && a->speed > 0) return;  // already on its way open
    // From where the leaf is: a closed leaf swings from the start, a closing one turns back.
    a->speed = 1;
    a->Play();
    engine::Log::Info("DOOR: '{}' opens{}", name(), PlaySound() ? " (door sound)" : "");
}

engine::Sequence Door::WaitToClose() {
    const double from = engine::Time::time;
    co_await engine::WaitForSeconds(kCloseDelay);
    if (DoorAnimation* a = anim.get()) {
        a->ToEnd();
        a->speed = -1;
        a->Play();
    }
    open = false;
    const double stood = engine::Time::time - from;
    engine::Log::Info("DOOR: '{}' closes after standing open {:.1f} s{}", name(), stood,
                      PlaySound() ? " (door sound)" : "");
}

void Door::UpdateOpenDoor(float f) {
    transform().SetLocalPosition(StartlocalPos + transform().TransformDirection({f, 0, 0}));
}

void Door::UpdateCloseDoor(float f) {
    transform().SetLocalPosition(endlocalPos - transform().TransformDirection({-f, 0, 0}));
}

void Door::EndOpen() {
    endlocalPos = transform().localPosition();
}

bool Door::PlaySound() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source || !source->clip) return false;
    source->Play();
    return source->isPlaying();
}
