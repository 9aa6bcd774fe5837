// The immediate-mode pass: components draw labels and textures from their
// OnGUI hook each frame (the frame-rate read-out, the off-screen marker arrows),
// and the calls pile up in this frame's immediate-mode draw list.
//
// Coordinates: screen pixels from the TOP-left, y growing downwards, as an
// immediate-mode GUI usually counts (unlike the widgets and cameras, which count
// from the bottom-left). GUI::matrix and GUI::color apply to every following
// call until changed; save and restore them around a turned drawing:
//
//     const Matrix2D saved = GUI::matrix;
//     GUIUtility::RotateAroundPivot(angle, pivot);
//     GUI::DrawTexture(area, arrow);
//     GUI::matrix = saved;
//
// Both are reset (identity, white) at the start of each frame's pass. The calls
// are only valid inside OnGUI (the widget system's render step runs that pass).
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/render/image_store.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/matrix2d.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_enums.h"

namespace engine {

struct GUIStyle {
    int fontSize = 14;  ///< pixels
    Color textColor = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool wordWrap = false;
};

enum class ScaleMode {
    StretchToFill,  ///< the texture covers the rectangle, proportions lost
    ScaleAndCrop,   ///< it covers the rectangle with its proportions, cut at the sides
    ScaleToFit,     ///< it fits inside the rectangle with its proportions
};

class GUI {
  public:
    /// Tint of everything drawn after it is set (multiplied with a label's text colour).
    static inline Color color = Color::White();
    /// Transform of everything drawn after it is set (top-left pixels to top-left pixels).
    static inline Matrix2D matrix;

    /// A text label in `rect` (top-left pixels).
    static void Label(const Rect& rect, std::string_view text, const GUIStyle& style = GUIStyle{});
    /// A texture over `rect` (top-left pixels); no texture draws a plain rectangle of GUI::color.
    static void DrawTexture(const Rect& rect, TextureHandle texture,
                            ScaleMode scaleMode = ScaleMode::StretchToFill);

    /// True while the OnGUI pass runs.
    static bool inPass() { return target_ != nullptr; }

    /// The widget system's render step brackets the pass with these.
    static void BeginPass(DrawList& target);
    static void EndPass();

  private:
    static bool Usable(const char* call);
    static void PlaceTopLeft(DrawCommand& cmd, const Rect& rect);
    static inline DrawList* target_ = nullptr;
};

}  // namespace engine
