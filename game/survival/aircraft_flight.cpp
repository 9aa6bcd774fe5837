// Moving the aircraft along its heading.
#include "game/survival/aircraft_flight.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void AircraftFlight::Update() {
    const float dt = engine::Time::deltaTime;
    // Scaling by the frame time keeps the speed independent of frame rate: 38 m/s over 0.02 s
    // moves 0.76 m.
    transform().SetPosition(transform().position() + transform().forward() * (speed * dt));
    // The propeller is optional; without one the aircraft still flies.
    if (engine::Transform* p = propeller.get())
        p->SetLocalRotation(p->localRotation() * engine::math::Euler(0, 0, propellerDegreesPerSecond * dt));
}
