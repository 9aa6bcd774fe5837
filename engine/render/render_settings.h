// The look of the whole scene: ambient light, fog and the sky (a gradient, or
// a sky material such as the battle or snow sky). A scene builder sets these;
// RenderWorld puts them back to the defaults when a scene unloads, so one
// level's fog never leaks into the menu.
#pragma once

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

enum class FogMode {
    Linear,              ///< none at fogStartDistance, full at fogEndDistance
    Exponential,         ///< 1 − e^(−density × d)
    ExponentialSquared,  ///< 1 − e^(−(density × d)²)
};

struct RenderSettings {
    static inline Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogStartDistance = 0.0f;  ///< metres, linear fog
    static inline float fogEndDistance = 300.0f;  ///< metres, linear fog
    static inline float fogDensity = 0.01f;       ///< per metre, exponential fogs
    static inline Color skyTopColor{0.25f, 0.45f, 0.8f, 1.0f};
    static inline Color skyHorizonColor{0.75f, 0.82f, 0.9f, 1.0f};
    /// Drawn instead of the gradient when set (its colour and texture).
    static inline MaterialHandle skybox;

    /// How much fog covers a point `distance` metres from the camera: 0 clear, 1 all fog
    /// (always 0 with fog off).
    static float FogFactor(float distance);
    /// Back to the values above.
    static void Reset();
};

}  // namespace engine
