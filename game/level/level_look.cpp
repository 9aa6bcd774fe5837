// Applying a look's light and air when its root is switched on.
#include "game/level/level_look.h"

#include "engine/render/render_settings.h"

void LevelLook::OnEnable() {
    using engine::RenderSettings;
    RenderSettings::skyTopColor = skyTop;
    RenderSettings::skyHorizonColor = skyHorizon;
    RenderSettings::fog = true;
    RenderSettings::fogMode = engine::FogMode::Linear;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStart;
    RenderSettings::fogEndDistance = fogEnd;
    RenderSettings::ambientLight = ambient;
}
