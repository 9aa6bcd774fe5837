// The gallop, bite and fall of the dog's model.
#include "game/enemies/dog_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/enemy_dog_ai.h"

namespace {

// Cycles go by distance, not time, so the paws keep step with the ground: at 5.5 metres per second
// the legs swing about 5 times a second.
constexpr float kGallopCyclesPerMetre = 0.9f;
constexpr float kBiteCyclesPerSecond = 1.6f;
constexpr float kTwoPi = 6.2831853f;

// Sets each leg's rotation outright, so nothing builds up between frames. The second leg of a pair
// swings 0.85 as far: with 35 degrees at a quarter cycle the legs stand at 35, 29.75, -35 and
// -29.75.
void SetLegSwing(std::array<engine::Ref<engine::Transform>, 4>& legs, float degrees, float phase) {
    // A gallop: the front pair swing together, the hind pair half a cycle behind.
    const float front = std::sin(phase) * degrees, hind = std::sin(phase + 3.14159265f) * degrees;
    const float swings[4] = {front, front * 0.85f, hind, hind * 0.85f};
    for (size_t i = 0; i < legs.size(); ++i)
        if (engine::Transform* leg = legs[i].get())
            leg->SetLocalRotation(engine::math::Euler(swings[i], 0, 0));
}

}  // namespace

// Death is tested before the bite, so it wins when both flags are set; without an animator the dog
// just runs.
void DogMotion::Update() {
    const engine::Animator* a = animator.get();
    const float dt = engine::Time::deltaTime;
    if (a && a->GetBool(EnemyDogAI::kDeadFlag)) {
        DeathStep(dt);
        return;
    }
    if (a && a->GetBool(EnemyDogAI::kAttackFlag)) {
        BiteStep(dt);
        return;
    }
    Run(dt);
}

void DogMotion::Run(float dt) {
    movement = Movement::Run;
    const engine::NavMeshAgent* nav = agent.get();
    const float pace = nav ? engine::math::Magnitude(nav->velocity()) : 0;
    // The fallback of 1 keeps the division below off zero.
    const float top = nav && nav->speed > 0 ? nav->speed : 1;
    phase = std::fmod(phase + pace * kGallopCyclesPerMetre * kTwoPi * dt, kTwoPi);
    SetLegSwing(legs, strideDegrees * std::min(1.0f, pace / top), phase);
    if (engine::Transform* b = body.get())
        b->SetLocalRotation(engine::math::Euler(std::sin(phase * 2) * 3, 0, 0));
    // A bite may have left the head lunged, and nothing else brings it back.
    if (engine::Transform* h = head.get()) h->SetLocalRotation(engine::math::kIdentity);
}

void DogMotion::BiteStep(float dt) {
    movement = Movement::Bite;
    phase = std::fmod(phase + kBiteCyclesPerSecond * kTwoPi * dt, kTwoPi);
    // The negative half of the sine is cut off: one lunge every 0.625 seconds, then a rest as
    // long.
    const float lunge = std::max(0.0f, std::sin(phase));
    SetLegSwing(legs, 6, phase);
    if (engine::Transform* b = body.get()) b->SetLocalRotation(engine::math::Euler(-6 * lunge, 0, 0));
    if (engine::Transform* h = head.get()) h->SetLocalRotation(engine::math::Euler(-25 * lunge, 0, 0));
}

void DogMotion::DeathStep(float dt) {
    if (movement != Movement::Death) {
        movement = Movement::Death;
        ++deathsPlayed;
        deathTime_ = 0;
    }
    // This also returns before the division when deathSeconds is 0.
    if (deathTime_ >= deathSeconds) return;  // played: it lies still
    deathTime_ = std::min(deathSeconds, deathTime_ + dt);
    const float t = deathTime_ / deathSeconds;
    if (engine::Transform* b = body.get()) b->SetLocalRotation(engine::math::Euler(0, 0, 90 * t));
    SetLegSwing(legs, 0, 0);
}
