// Turning a rotor each frame, with the X axis's wind-up and wind-down.
#include "game/enemies/heli_fan_rotation.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

void HeliFanRotation::Start() {
    Body = &transform();
}

void HeliFanRotation::Update() {
    const float dt = engine::Time::deltaTime;
    rot += dt * Speed;
    // One turn is as good as many: keeping the angle within it keeps its precision
    // in a long level (at 10,000 degrees per second a float loses whole degrees in an hour).
    rot = std::fmod(rot, 360.0f);
    engine::Transform* body = Body.get();
    if (!body) return;  // its own transform, so only a scene that took it away gets here
    engine::Transform& t = *body;
    switch (HeliAxisToRotate) {
        case Axis::Z:
            t.SetLocalRotation(engine::math::Euler(0, 0, rot));
            break;
        case Axis::Y:
            t.SetLocalRotation(engine::math::Euler(0, rot, 0));
            break;
        case Axis::X:
            // The bound is tested before the step, so the speed may end a little past it.
            if (IsSlowing) {
                if (Speed >= 0) Speed -= kSpeedChange * dt;
            } else if (Speed <= kTopSpeed) {
                Speed += kSpeedChange * dt;
            }
            t.SetLocalRotation(engine::math::Euler(rot, 0, 0));
            break;
        default:
            break;
    }
}
