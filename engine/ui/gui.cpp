// The immediate-mode pass: labels and textures into this frame's list.
#include "engine/ui/gui.h"

#include <cassert>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

// Turns immediate-mode calls into commands on the list passed to BeginPass. Label and DrawTexture
// each append one command, place it through the current matrix and tint it with the current
// colour. This state is static and shared by all callers, and the list must stay alive until
// EndPass.
void GUI::BeginPass(DrawList& target) {
    target_ = &target;
    color = Color::White();
    matrix = Matrix2D{};
}

void GUI::EndPass() {
    target_ = nullptr;
}

// Callers must test this before touching target_. Where asserts are compiled out, a call outside
// the pass is logged and dropped.
bool GUI::Usable(const char* call) {
    if (target_) return true;
    assert(false && "GUI calls draw only inside OnGUI; move the call into an OnGUI hook");
    Log::Error("UI: GUI::{} outside OnGUI; nothing drawn", call);
    return false;
}

void GUI::PlaceTopLeft(DrawCommand& cmd, const Rect& rect) {
    const Matrix2D& m = matrix;
    Vector2 pivot = m.Apply(rect.center());
    if (!m.IsAxisAligned()) {
        // Keep the pivot the caller turned about: the fixed point of the turn, where
        // (I − R)·p = t. A turn by a whole number of circles has none; the centre serves.
        const float r = m.RotationDegrees() * math::kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        // Equals 2 - 2cos, which nears zero when there is no turn and no single fixed point. A 90°
        // turn about (100, 50) has t = (150, -50) and det = 2, which gives back (100, 50).
        const float det = (1 - cs) * (1 - cs) + sn * sn;
        if (det > 1e-8f) {
            pivot = {((1 - cs) * m.tx - sn * m.ty) / det, (sn * m.tx + (1 - cs) * m.ty) / det};
        }
    }
    DrawList::Place(cmd, m, rect, pivot);
}

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
    if (!Usable("Label") || text.empty()) return;
    DrawCommand& cmd = target_->AddText(text);
    PlaceTopLeft(cmd, rect);
    const Color& t = style.textColor;
    cmd.color = {t.r * color.r, t.g * color.g, t.b * color.b, t.a * color.a};
    // Text follows the matrix's vertical scale: size 14 under a scale of 2 is drawn at 28.
    cmd.fontSize = static_cast<float>(style.fontSize) * matrix.AxisScale().y;
    cmd.alignment = style.alignment;
    cmd.fontStyle = style.fontStyle;
    cmd.wrap = style.wordWrap;
}

void GUI::DrawTexture(const Rect& rect, TextureHandle texture, ScaleMode scaleMode) {
    if (!Usable("DrawTexture")) return;
    Rect area = rect;
    Vector4 uv{0, 0, 1, 1};
    const Texture2D* t = texture.valid() ? ImageStore::Get(texture) : nullptr;
    // The size checks keep the ratios below from dividing by zero. When they fail, the whole
    // texture is stretched over the rectangle.
    if (t && t->width > 0 && t->height > 0 && rect.width > 0 && rect.height > 0 &&
        scaleMode != ScaleMode::StretchToFill) {
        const float picture = static_cast<float>(t->width) / static_cast<float>(t->height);
        const float box = rect.width / rect.height;
        // A square texture in a 200×100 rectangle has box = 2 and picture = 1, so the area becomes
        // 100 wide and moves right by 50.
        if (scaleMode == ScaleMode::ScaleToFit) {
            if (box > picture) {
                area.width = rect.height * picture;
                area.x += (rect.width - area.width) * 0.5f;
            } else {
                area.height = rect.width / picture;
                area.y += (rect.height - area.height) * 0.5f;
            }
        } else if (box > picture) {  // ScaleAndCrop: cut the top and bottom
            // Here the rectangle stays and the texture part shrinks: the same square texture shows
            // 0.5 of its height, v from 0.25 to 0.75.
            const float shown = picture / box;
            uv.y = (1 - shown) * 0.5f;
            uv.w = uv.y + shown;
        } else {  // ScaleAndCrop: cut the sides
            const float shown = box / picture;
            uv.x = (1 - shown) * 0.5f;
            uv.z = uv.x + shown;
        }
    }
    DrawCommand& cmd = target_->AddQuad();
    PlaceTopLeft(cmd, area);
    cmd.texture = texture;
    cmd.uv = uv;
    cmd.color = color;
}

}  // namespace engine
