// Images: sprite size, native size, and the quad they draw.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// Turns a sprite and a widget's rectangle into one quad command. AreaOf works out the sprite's
// pixel size and texture coordinates, which both SetNativeSize and AddDrawCommands use. Drawing
// first settles the rectangle, then starts the quad through BeginQuad, and last adds the
// nine-slice borders or the fill settings.
struct SpriteArea {
    Vector2 size{0, 0};     // pixels
    Vector2 texture{0, 0};  // the texture's size, pixels (0 when unknown)
    Vector4 uv{0, 0, 1, 1};
};

SpriteArea AreaOf(const Sprite& s) {
    SpriteArea a;
    const Texture2D* t = s.valid() ? ImageStore::Get(s.texture) : nullptr;
    if (t && t->width > 0 && t->height > 0)
        a.texture = {static_cast<float>(t->width), static_cast<float>(t->height)};
    // An explicit rectangle gives a size even when the texture's is unknown; uv then stays at the
    // whole texture. A 64×32 sprite at (128, 0) in a 256×256 texture gets uv (0.5, 0, 0.75,
    // 0.125).
    if (s.width > 0 && s.height > 0) {
        a.size = {s.width, s.height};
        if (a.texture.x > 0)
            a.uv = {s.x / a.texture.x, s.y / a.texture.y, (s.x + s.width) / a.texture.x,
                    (s.y + s.height) / a.texture.y};
    } else {
        a.size = a.texture;
    }
    return a;
}

// The largest rectangle of the picture's proportions inside `r`, placed by the pivot.
Rect FitAspect(const Rect& r, Vector2 picture, Vector2 pivot) {
    if (picture.x <= 0 || picture.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float want = picture.x / picture.y;
    Rect out = r;
    // Spare room is shared out by the pivot. A square picture in a 200×100 rectangle becomes 100
    // wide; pivot.x of 0 keeps it left, 0.5 moves it by 50 and 1 puts it right.
    if (r.width / r.height > want) {
        out.width = r.height * want;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / want;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // Tested before the clamp, because comparisons with NaN are false and clamp would let it
    // through.
    if (std::isnan(amount)) {
        Log::Error("UI: fill amount of '{}' is not a number; kept {}", name(), fillAmount_);
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Vector2 Image::spriteSize() const {
    return AreaOf(sprite).size;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Vector2 size = spriteSize();
    if (!rt || size.x <= 0) return;
    // With the anchors together the parent's size adds nothing, so sizeDelta alone is the widget's
    // size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = size;
}

void Image::AddDrawCommands(DrawList& list, const WidgetLayout& layout) const {
    const Color c = drawColor();
    if (c.a <= 0) return;
    if (type == ImageType::Filled && fillAmount_ <= 0) return;
    const SpriteArea area = AreaOf(sprite);
    Rect local = layout.rect;
    if (preserveAspect && type != ImageType::Sliced && rectTransform())
        local = FitAspect(local, area.size, rectTransform()->pivot);
    DrawCommand& cmd = BeginQuad(list, layout, local);
    cmd.texture = sprite.texture;
    cmd.uv = area.uv;
    cmd.imageType = type;
    const Vector4& b = sprite.border;
    if (type == ImageType::Sliced) {
        // The texture's size is needed to turn border pixels into fractions, so without it there
        // can be no slicing.
        if (area.texture.x <= 0 || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) {
            cmd.imageType = ImageType::Simple;  // nothing to keep: a plain stretch
        } else {
            // Borders keep their pixel size at the canvas scale, shrinking together when
            // the rectangle is smaller than the two of them.
            const Vector2 s = layout.toScreen.AxisScale();
            // Compared with cmd.rect, which BeginQuad has already placed, so the borders are
            // scaled to the screen first.
            Vector4 edges{b.x * s.x, b.y * s.y, b.z * s.x, b.w * s.y};
            const float w = cmd.rect.width, h = cmd.rect.height;
            // Borders of 20 and 20 in a width of 30 give k = 0.75, so each becomes 15 and they
            // just meet.
            if (edges.x + edges.z > w && edges.x + edges.z > 0) {
                const float k = w / (edges.x + edges.z);
                edges.x *= k;
                edges.z *= k;
            }
            if (edges.y + edges.w > h && edges.y + edges.w > 0) {
                const float k = h / (edges.y + edges.w);
                edges.y *= k;
                edges.w *= k;
            }
            cmd.border = edges;
            // Taken from the unshrunk border, so a small panel squeezes its whole corners instead
            // of cutting them.
            cmd.uvBorder = {b.x / area.texture.x, b.y / area.texture.y, b.z / area.texture.x,
                            b.w / area.texture.y};
        }
    } else if (type == ImageType::Filled) {
        cmd.fillMethod = fillMethod;
        cmd.fillAmount = fillAmount_;
        cmd.fillOrigin = fillOrigin;
        cmd.fillClockwise = fillClockwise;
    }
}

}  // namespace engine
