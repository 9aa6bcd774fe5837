// Moving the water surface's texture.
#include "game/props/water_anim.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

void WaterAnim::Update() {
    increment.x += engine::Time::deltaTime * (speed / 3);
    // One texture width is as good as many: kept within it, the offset keeps its
    // precision in a long level.
    increment.x = std::fmod(increment.x, 1.0f);
    if (engine::Renderer* r = thisRenderer.get()) r->MaterialInstance().uvOffset = increment;
}
