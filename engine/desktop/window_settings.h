// The window's remembered state: size, fullscreen, vertical sync and the
// frame-rate cap, kept in the preference store so the game opens the way the
// player left it.
#pragma once

#include <string_view>

namespace engine {

struct WindowSettings {
    static constexpr std::string_view kWidthKey = "Desktop.Width";
    static constexpr std::string_view kHeightKey = "Desktop.Height";
    static constexpr std::string_view kFullscreenKey = "Desktop.Fullscreen";
    static constexpr std::string_view kVSyncKey = "Desktop.VSync";
    static constexpr std::string_view kFrameRateCapKey = "Desktop.FrameRateCap";

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kMinWidth = 320;  // smaller windows cannot show the HUD
    static constexpr int kMinHeight = 240;
    static constexpr int kMaxSize = 16384;

    int width = kDefaultWidth;  // window size in screen points (not drawable pixels)
    int height = kDefaultHeight;
    bool fullscreen = false;
    bool vsync = true;
    int frameRateCap = 60;  // frames per second: 30, 60, or 0 for unlimited

    /// Reads the store. A stored value out of range is logged and the default used.
    static WindowSettings Load();
    /// Writes the values that differ from what the store holds.
    void Save() const;
    /// True for the caps the settings offer (30, 60, 0 = unlimited).
    static bool IsValidCap(int cap) { return cap == 0 || cap == 30 || cap == 60; }
};

}  // namespace engine
