// Draw commands and the list that holds them.
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

// Collects draw commands in order and keeps the strings of all text runs in one shared buffer.
// Place turns a widget's matrix into a rectangle, an angle and a pivot, and Corners applies that
// turn to get the final points.
std::array<Vector2, 4> DrawCommand::Corners() const {
    const Vector2 c[4] = {{rect.xMin(), rect.yMin()},
                          {rect.xMin(), rect.yMax()},
                          {rect.xMax(), rect.yMax()},
                          {rect.xMax(), rect.yMin()}};
    std::array<Vector2, 4> out;
    if (rotation == 0) {
        for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = c[i];
        return out;
    }
    const Matrix2D turn = Matrix2D::RotationAbout(rotation, pivot);
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = turn.Apply(c[i]);
    return out;
}

void DrawList::Clear() {
    commands_.clear();
    text_.clear();
}

DrawCommand& DrawList::AddQuad() {
    // The returned reference is good only until the next AddQuad or AddText, which may move the
    // vector's storage.
    DrawCommand& c = commands_.emplace_back();
    c.type = DrawCommandType::Quad;
    return c;
}

DrawCommand& DrawList::AddText(std::string_view text) {
    DrawCommand& c = commands_.emplace_back();
    c.type = DrawCommandType::Text;
    // Taken before the append, so it marks where this run starts. An offset stays valid when the
    // buffer grows, which a pointer would not.
    c.textOffset = static_cast<uint32_t>(text_.size());
    c.textLength = static_cast<uint32_t>(text.size());
    text_.append(text);
    return c;
}

std::string_view DrawList::TextOf(const DrawCommand& c) const {
    // Widened to size_t so that the sum cannot wrap at 32 bits.
    if (c.type != DrawCommandType::Text || size_t{c.textOffset} + c.textLength > text_.size()) return {};
    return std::string_view(text_).substr(c.textOffset, c.textLength);
}

void DrawList::Place(DrawCommand& cmd, const Matrix2D& m, const Rect& local, Vector2 pivot) {
    cmd.pivot = pivot;
    // Mirrored matrices are kept out of this branch, as a negative a or d would give a negative
    // width or height.
    if (m.IsAxisAligned() && m.a > 0 && m.d > 0) {
        const Vector2 lo = m.Apply(local.min());
        cmd.rect = {lo.x, lo.y, local.width * m.a, local.height * m.d};
        cmd.rotation = 0;
        return;
    }
    // m = R·S plus a translation t. Drawing the rectangle S·local + offset turned about the
    // pivot Q by R gives m exactly when offset = Q + R⁻¹(t − Q).
    const float degrees = m.RotationDegrees();
    const Vector2 s = m.AxisScale();
    const Matrix2D unturn = Matrix2D::Rotation(-degrees);
    // For a 90° turn with t = (10, 0) and Q = (0, 0) the offset is (0, -10), which the turn
    // carries back to (10, 0).
    const Vector2 offset = pivot + unturn.ApplyVector(Vector2{m.tx, m.ty} - pivot);
    cmd.rect = {local.x * s.x + offset.x, local.y * s.y + offset.y, local.width * s.x, local.height * s.y};
    cmd.rotation = degrees;
}

}  // namespace engine

namespace engine {

void DrawList::GroupByTexture(size_t first, size_t last) {
    last = std::min(last, commands_.size());
    if (first + 1 >= last) return;
    // A handful of textures at most (the icons' pictures, the solid colour): one pass per
    // texture over the range is cheaper than sorting.
    uint32_t seen[16];
    size_t seenCount = 0;
    bool overflow = false;
    for (size_t i = first; i < last; ++i) {
        const DrawCommand& c = commands_[i];
        if (c.type != DrawCommandType::Quad) continue;
        bool known = false;
        for (size_t s = 0; s < seenCount && !known; ++s) known = seen[s] == c.texture.id;
        if (known) continue;
        if (seenCount == std::size(seen)) {
            overflow = true;
            break;
        }
        seen[seenCount++] = c.texture.id;
    }
    scratch_.clear();
    for (size_t s = 0; s < seenCount; ++s)
        for (size_t i = first; i < last; ++i)
            if (commands_[i].type == DrawCommandType::Quad && commands_[i].texture.id == seen[s])
                scratch_.push_back(commands_[i]);
    if (overflow) {
        // More pictures than the groups hold: the rest keep their order after the groups.
        for (size_t i = first; i < last; ++i) {
            const DrawCommand& c = commands_[i];
            if (c.type != DrawCommandType::Quad) continue;
            bool grouped = false;
            for (size_t s = 0; s < seenCount && !grouped; ++s) grouped = seen[s] == c.texture.id;
            if (!grouped) scratch_.push_back(c);
        }
    }
    for (size_t i = first; i < last; ++i)
        if (commands_[i].type == DrawCommandType::Text) scratch_.push_back(commands_[i]);
    std::copy(scratch_.begin(), scratch_.end(), commands_.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace engine
