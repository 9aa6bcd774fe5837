// A rise and fall of size per beat.
#include "game/frontend/button_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

// Each frame's size is computed from the scale recorded at enabling, not from the last frame's, so
// growth never builds up.
void ButtonPulse::OnEnable() {
    phase_ = 0;
    restScale_ = transform().localScale();
    resting_ = false;
}

void ButtonPulse::Update() {
    phase_ += engine::Time::unscaledDeltaTime * beatsPerSecond;
    phase_ -= std::floor(phase_);
    const float beat = std::sin(phase_ * std::numbers::pi_v<float>);  // 0 → 1 → 0 within a beat
    transform().SetLocalScale(restScale_ * (1.0f + growth * beat));
}

void ButtonPulse::OnDisable() {
    // True until the first enabling, so the default `restScale_` is never written over the
    // object's real size.
    if (resting_) return;
    transform().SetLocalScale(restScale_);
    resting_ = true;
}
