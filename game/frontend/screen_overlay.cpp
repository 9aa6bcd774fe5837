// Drawing the full-screen overlay.
#include "game/frontend/screen_overlay.h"

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/gui.h"

void ScreenOverlay::OnGUI() {
    if (!texture.valid() || color.a <= 0) return;
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    const engine::Vector3 at = transform().position();
    // The pass counts from the top-left, the fractions from the bottom-left.
    const engine::Rect area(at.x * w - w * 0.5f, (1.0f - at.y) * h - h * 0.5f, w, h);
    const engine::Color saved = engine::GUI::color;
    engine::GUI::color = color;
    engine::GUI::DrawTexture(area, texture, engine::ScaleMode::StretchToFill);
    engine::GUI::color = saved;
}
