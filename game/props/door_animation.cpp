// Stepping and posing the door leaf's clip.
#include "game/props/door_animation.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

void DoorAnimation::Awake() {
    closedRotation_ = transform().localRotation();
}

void DoorAnimation::Rewind() {
    time = 0;
    Pose();
}

void DoorAnimation::ToEnd() {
    time = length;
    Pose();
}

float DoorAnimation::OpenAmount() const {
    return length > 0 ? engine::math::Clamp01(time / length) : 1.0f;
}

void DoorAnimation::Update() {
    if (!playing) return;
    const float dt = engine::Time::deltaTime;
    if (dt <= 0) return;  // paused: the leaf stands where it is
    time += speed * dt;
    bool reachedEnd = false;
    if (time >= length) {
        time = length;
        playing = false;
        reachedEnd = speed > 0;
    } else if (time <= 0) {
        time = 0;
        playing = false;
    }
    Pose();
    if (reachedEnd && onOpened) onOpened();
}

void DoorAnimation::Pose() {
    // Eased at both ends, as a door on a closer moves.
    const float eased = engine::math::SmoothStep01(OpenAmount());
    transform().SetLocalRotation(closedRotation_ * engine::math::Euler(0, openAngle * eased, 0));
}
