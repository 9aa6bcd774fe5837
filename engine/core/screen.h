// The size of the game's screen in pixels, written by the backend (the window
// or the headless run) and read by the widget canvas and the cameras.
#pragma once

namespace engine {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    /// Dots per inch of the display (160 is one "dp" per pixel on a phone).
    static inline float dpi = 96;
    static inline bool fullScreen = false;
    static void Reset() {
        width = 1280;
        height = 720;
        dpi = 96;
        fullScreen = false;
    }
};

}  // namespace engine
