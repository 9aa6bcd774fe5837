// Scene look defaults and the fog curve.
#include "engine/render/render_settings.h"

#include <cmath>

namespace engine {

// Turns a distance into fog cover from 0 to 1 by the current mode, and restores the shared look;
// linear fog from 0 to 300 gives 0.25 at 75.
float RenderSettings::FogFactor(float d) {
    if (!fog) return 0;
    d = std::max(0.0f, d);
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // With no span to divide by, the fog becomes a hard wall at the end distance.
            if (span <= 0) return d >= fogEndDistance ? 1.0f : 0.0f;
            return math::Clamp01((d - fogStartDistance) / span);
        }
        case FogMode::Exponential:
            return math::Clamp01(1.0f - std::exp(-fogDensity * d));
        case FogMode::ExponentialSquared: {
            float k = fogDensity * d;
            return math::Clamp01(1.0f - std::exp(-k * k));
        }
    }
    return 0;
}

// Repeats the header's initialisers, so change a default in both places.
void RenderSettings::Reset() {
    ambientLight = {0.35f, 0.37f, 0.42f, 1.0f};
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    skyTopColor = {0.25f, 0.45f, 0.8f, 1.0f};
    skyHorizonColor = {0.75f, 0.82f, 0.9f, 1.0f};
    skybox.reset();
}

}  // namespace engine
