// The label's beat: a rise and fall of size and colour per beat, in game time
// (it stands still with the level while a dialog is up).
#include "game/level/text_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

void TextPulse::OnEnable() {
    phase_ = 0;
    restScale_ = transform().localScale();
    if (const engine::Text* text = GetComponent<engine::Text>()) restColor_ = text->color;
    resting_ = false;
}

void TextPulse::Update() {
    phase_ += engine::Time::deltaTime * beatsPerSecond;
    phase_ -= std::floor(phase_);
    const float beat = std::sin(phase_ * std::numbers::pi_v<float>);  // 0 → 1 → 0 within a beat
    transform().SetLocalScale(restScale_ * (1.0f + growth * beat));
    if (engine::Text* text = GetComponent<engine::Text>()) {
        const engine::Color& a = restColor_;
        const engine::Color& b = warningColor;
        text->color = {a.r + (b.r - a.r) * beat, a.g + (b.g - a.g) * beat, a.b + (b.b - a.b) * beat,
                       a.a + (b.a - a.a) * beat};
    }
}

void TextPulse::OnDisable() {
    if (resting_) return;
    transform().SetLocalScale(restScale_);
    if (engine::Text* text = GetComponent<engine::Text>()) text->color = restColor_;
    resting_ = true;
}
