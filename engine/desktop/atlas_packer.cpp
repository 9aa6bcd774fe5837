// Shelf packing of atlas pieces.
#include "engine/desktop/atlas_packer.h"

namespace engine {

// Packs padded pieces into shelves stacked down the page. Insert fills a shelf from left to right
// through its used width, and top_ marks where the next shelf opens. A shelf keeps the height of
// the piece that opened it.
AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding) {}

void AtlasPacker::Reset() {
    shelves_.clear();
    top_ = 0;
    area_ = 0;
}

float AtlasPacker::occupancy() const {
    // Widened before multiplying, so a large page cannot overflow int.
    long long page = static_cast<long long>(width_) * height_;
    return page > 0 ? static_cast<float>(area_) / static_cast<float>(page) : 0.0f;
}

bool AtlasPacker::Insert(int width, int height, AtlasRect& out) {
    if (width <= 0 || height <= 0) return false;
    const int w = width + 2 * padding_, h = height + 2 * padding_;
    if (w > width_ || h > height_) return false;
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        // The lowest shelf that is tall enough and wastes the least height.
        if (s.height >= h && width_ - s.used >= w && (!best || s.height < best->height)) best = &s;
    }
    if (!best) {
        if (top_ + h > height_) return false;
        shelves_.push_back(Shelf{top_, h, 0});
        top_ += h;
        best = &shelves_.back();
    }
    // With padding 1, a 10 × 10 piece takes 12 × 12: the first lands at x 1, the next at x 13.
    out = AtlasRect{best->used + padding_, best->y + padding_, width, height};
    best->used += w;
    area_ += static_cast<long long>(w) * h;
    return true;
}

}  // namespace engine
