// The window's remembered state: size, position, fullscreen, vertical sync and
// the frame-rate cap, kept in the preference store so the game opens the way
// the player left it. Fullscreen, vertical sync and the cap are the player's
// settings (engine/prefs/settings.h, under their "settings." keys); the size
// and position are the window's own.
#pragma once

#include <string_view>

#include "engine/prefs/settings.h"

namespace engine {

struct WindowSettings {
    static constexpr std::string_view kWidthKey = "Desktop.Width";
    static constexpr std::string_view kHeightKey = "Desktop.Height";
    static constexpr std::string_view kXKey = "Desktop.X";
    static constexpr std::string_view kYKey = "Desktop.Y";
    static constexpr std::string_view kFullscreenKey = settings::kFullscreen.key;
    static constexpr std::string_view kVSyncKey = settings::kVSync.key;
    static constexpr std::string_view kFrameRateCapKey = settings::kFrameRateCap.key;

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kMinWidth = 320;  // smaller windows cannot show the HUD
    static constexpr int kMinHeight = 240;
    static constexpr int kMaxSize = 16384;
    static constexpr int kMaxPosition = 65536;  // either way from the desktop's origin

    int width = kDefaultWidth;  // window size in screen points (not drawable pixels)
    int height = kDefaultHeight;
    bool fitToDisplay = false;  // the first start (no size stored): the window fits the display
    int x = 0, y = 0;           // top-left corner in desktop points, when positionStored
    bool positionStored = false;
    bool fullscreen = false;
    bool vsync = true;
    int frameRateCap = 60;  // frames per second: 30, 60, 120, or 0 for unlimited

    /// Reads the store. A stored value out of range is logged and the default used.
    static WindowSettings Load();
    /// Writes the values that differ from what the store holds.
    void Save() const;
    /// True for the caps the settings offer (30, 60, 120, 0 = unlimited).
    static bool IsValidCap(int cap) { return settings::kFrameRateCap.Valid(cap); }
    /// The window size for a first start on a display whose usable area is `usableWidth` ×
    /// `usableHeight` points: the default size, made smaller (keeping its shape) where the
    /// display cannot hold it with room for the window's frame.
    static void FitToDisplay(int usableWidth, int usableHeight, int& width, int& height);
};

}  // namespace engine
