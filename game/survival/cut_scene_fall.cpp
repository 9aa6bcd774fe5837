// Falling, opening the parachute, landing.
#include "game/survival/cut_scene_fall.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void CutSceneFall::OnEnable() {
    // Matches the canopy to the time already fallen, so it starts hidden and stays open if the
    // component is enabled again later.
    if (engine::GameObject* c = canopy.get()) c->SetActive(fallingFor >= freeFallSeconds);
}

void CutSceneFall::Update() {
    if (landed) return;
    const float dt = engine::Time::deltaTime;
    fallingFor += dt;
    const bool open = fallingFor >= freeFallSeconds;
    if (engine::GameObject* c = canopy.get(); c && open && !c->activeSelf()) c->SetActive(true);
    // Free fall gains speed without a limit; the open canopy sheds it at three times gravity,
    // never below canopyDescent. With the defaults, about 9.8 m/s drops to 7 in roughly a tenth of
    // a second.
    fallSpeed_ = open ? std::max(canopyDescent, fallSpeed_ - 3 * gravity * dt) : fallSpeed_ + gravity * dt;
    engine::Vector3 at = transform().position() + drift * (open ? dt * 0.4f : dt);
    at.y -= fallSpeed_ * dt;
    if (at.y <= groundHeight) {
        at.y = groundHeight;
        landed = true;
    }
    transform().SetPosition(at);
}
