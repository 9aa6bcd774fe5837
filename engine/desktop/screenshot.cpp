// PNG output with stb_image_write.
#include "engine/desktop/screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {

// Turns raw RGBA pixels into upright PNG files or reverses their row order in memory; both writers
// check the buffer's size before they touch a pixel and report failure by log and return value.
std::vector<uint8_t> Screenshot::FlipRows(const std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> out(rgba.size());
    // The caller must pass a buffer of at least height full rows, since the copy relies on the
    // given size. With height 3, row 0 lands in row 2 and row 1 stays.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + static_cast<size_t>(height - 1 - y) * row,
                    rgba.data() + static_cast<size_t>(y) * row, row);
    return out;
}

bool Screenshot::WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // The sign test comes first because a negative size cast to size_t would become huge;
    // multiplying as size_t also avoids int overflow.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("RENDER: no frame to write to {} ({} bytes for {} × {})", path, rgba.size(), width,
                   height);
        return false;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // Flips while copying, so no second RGBA buffer is needed: with height 3, output row 0
        // reads source row 2.
        const uint8_t* src =
            rgba.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        uint8_t* dst = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        Log::Error("RENDER: cannot write the screenshot {}", path);
        return false;
    }
    return true;
}

bool Screenshot::WriteRgbaPng(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                              int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("RENDER: no picture to write to {} ({} bytes for {} × {})", path, rgba.size(), width,
                   height);
        return false;
    }
    // Rows go out in the order given, unlike WritePng, and alpha is kept; the stride is in bytes,
    // four per pixel without padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("RENDER: cannot write the picture {}", path);
        return false;
    }
    return true;
}

}  // namespace engine
