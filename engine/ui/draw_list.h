// What the renderer draws for the interface in one frame: coloured, textured
// quads (plain, nine-slice or partly filled) and text runs, in draw order. The
// widget system fills one list from the canvases; the immediate-mode pass fills
// another. Nothing here draws: the desktop backend turns the commands into
// triangles and glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/image_store.h"
#include "engine/ui/matrix2d.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_enums.h"

namespace engine {

enum class DrawCommandType : uint8_t { Quad, Text };

/// One quad or text run. Geometry is in the list's own pixels (see DrawList::Origin):
/// `rect` is drawn turned by `rotation` degrees about `pivot`, using the standard rotation in
/// the list's axes (counter-clockwise on the screen for the widget list, whose y grows up;
/// clockwise for the immediate-mode list, whose y grows down).
struct DrawCommand {
    DrawCommandType type = DrawCommandType::Quad;
    Rect rect;
    float rotation = 0;
    Vector2 pivot{0, 0};
    Color color;  ///< final colour, tints applied

    // Quads.
    TextureHandle texture;   ///< none: a solid quad of `color`
    Vector4 uv{0, 0, 1, 1};  ///< uMin, vMin, uMax, vMax; vMin shows at the quad's top on screen
    ImageType imageType = ImageType::Simple;
    Vector4 border{0, 0, 0, 0};    ///< Sliced: left, bottom, right, top edge widths on screen, pixels
    Vector4 uvBorder{0, 0, 0, 0};  ///< Sliced: the same edges in uv units
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;       ///< Filled: 0..1 of the quad shown
    int fillOrigin = 0;         ///< Filled: see ui_enums.h
    bool fillClockwise = true;  ///< Filled, Radial360

    // Text runs.
    uint32_t textOffset = 0, textLength = 0;  ///< in the list's text buffer (DrawList::TextOf)
    float fontSize = 0;                       ///< pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool wrap = false;  ///< break lines at the rectangle's width

    ObjectId source;  ///< the widget (graphic component) that made it; null for immediate-mode draws

    /// The four corners as drawn: (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin) of
    /// `rect`, turned about the pivot.
    std::array<Vector2, 4> Corners() const;
};

class DrawList {
  public:
    enum class Origin {
        BottomLeft,  ///< widgets: pixels from the bottom-left, y up
        TopLeft,     ///< immediate mode: pixels from the top-left, y down
    };

    explicit DrawList(Origin origin = Origin::BottomLeft) : origin_(origin) {}

    /// Empties the list and keeps its memory (no allocation in a steady frame).
    void Clear();
    DrawCommand& AddQuad();
    DrawCommand& AddText(std::string_view text);
    /// Places a command: `local` in a space that `toScreen` maps to the list's pixels, drawn
    /// turned about `pivot` (a point in the list's pixels). Skew and mirroring on one axis
    /// cannot be expressed: such a widget (a negative scale) is drawn turned half a circle instead.
    static void Place(DrawCommand& command, const Matrix2D& toScreen, const Rect& local, Vector2 pivot);
    /// Reorders the commands [first, last): the quads first, grouped by texture in the order
    /// each texture first appears there (solid quads form a group of their own), each group
    /// keeping its own order; then the text runs in their order. See DrawBatch.
    void GroupByTexture(size_t first, size_t last);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    const DrawCommand& operator[](size_t i) const { return commands_[i]; }
    /// The string of a text run; valid until the list is cleared.
    std::string_view TextOf(const DrawCommand& command) const;
    Origin origin() const { return origin_; }

  private:
    Origin origin_;
    std::vector<DrawCommand> commands_;
    std::string text_;
    std::vector<DrawCommand> scratch_;  // GroupByTexture's working copy, kept between frames
};

}  // namespace engine
