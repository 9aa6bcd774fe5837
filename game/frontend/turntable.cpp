// The turning stand.
#include "game/frontend/turntable.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

// Turns the object by frame time, so 18 degrees per second completes a turn in 20 seconds.
void Turntable::Update() {
    transform().Rotate(engine::math::kUp, degreesPerSecond * engine::Time::deltaTime, engine::Space::Self);
}
