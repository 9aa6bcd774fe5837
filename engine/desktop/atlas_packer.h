// Places the widgets' small pictures (icons, buttons, panel frames) side by
// side in one big texture page, so that a whole menu draws from one texture
// in a few batches instead of one draw per picture.
#pragma once

#include <vector>

namespace engine {

/// A rectangle on an atlas page, pixels from the top-left.
struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Shelf packing: rows of rectangles, each row as tall as its tallest piece;
/// a piece goes on the lowest row it fits, or opens a new row.
class AtlasPacker {
  public:
    AtlasPacker(int width, int height, int padding);
    /// Finds room for a `width` × `height` piece plus padding on every side.
    /// The returned rect is the piece itself (inside its padding). False when
    /// the page is full, or the piece is empty or larger than the page.
    bool Insert(int width, int height, AtlasRect& out);
    int width() const { return width_; }
    int height() const { return height_; }
    /// Share of the page covered by pieces (padding included), 0..1.
    float occupancy() const;
    void Reset();

  private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_, padding_;
    int top_ = 0;  // first free row below the shelves
    long long area_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace engine
