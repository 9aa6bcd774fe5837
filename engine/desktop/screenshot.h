// Writing a frame to a PNG file (--screenshot, the render tests): the pixels
// read back from the GPU come bottom row first and are turned upright here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
  public:
    /// Writes `rgba` (width × height × 4 bytes, bottom row first, as OpenGL
    /// reads them) as an RGB PNG. False, with the cause logged, when the size
    /// does not match or the file cannot be written.
    static bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
    /// Writes `rgba` (top row first, straight alpha) as an RGBA PNG: icons and pictures
    /// painted in code. False, with the cause logged, as above.
    static bool WriteRgbaPng(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                             int height);
    /// The same pixels with the rows in the other order.
    static std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace engine
