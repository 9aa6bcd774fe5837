// Turning the globe.
#include "game/props/worldmap.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

// Scales the turn by frame time, so a 0.02 s frame adds 0.06 degrees.
void Worldmap::Update() {
    transform().Rotate(engine::Vector3{0, kDegreesPerSecond * engine::Time::deltaTime, 0});
}
