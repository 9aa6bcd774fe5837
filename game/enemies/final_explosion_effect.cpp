// Scheduling and showing a wreck's final blast.
#include "game/enemies/final_explosion_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

// Starts a delay that ends in OnEffect, which looks up FinalEffect only then, so the reference may
// still be set while the delay runs.
void FinalExplosionEffect::OnEnable() {
    Invoke(&FinalExplosionEffect::OnEffect, kDelay);
}

void FinalExplosionEffect::OnEffect() {
    if (engine::GameObject* effect = FinalEffect.get())
        effect->SetActive(true);
    else
        engine::Log::Error("ENEMIES: '{}' has no final effect to switch on", name());
}
