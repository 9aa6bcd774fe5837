// Turning the rotor by its step.
#include "game/props/circle_rotation.h"

#include "engine/core/transform.h"

void CircleRotation::Update() {
    transform().Rotate(engine::Vector3{0, 0, leftRotate ? kStep : -kStep});
}
