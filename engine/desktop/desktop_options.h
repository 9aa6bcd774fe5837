// How the desktop run opens: window size and fullscreen (normally the ones
// the player left in the store), frame pacing, sound, and the switches that
// tests, benchmarks and the command line set (--screenshot, --stats).
#pragma once

#include <optional>
#include <string>

namespace engine {

/// How objects darken the ground under the sun.
enum class ShadowMode {
    Off,
    Blob,       ///< a soft dark disc under each small shadow caster near the camera
    ShadowMap,  ///< a depth map of the casters as the sun sees them (when the sun asks for shadows)
    Auto,       ///< the shadow map on a GPU, blobs on a software rasteriser (which cannot afford the map)
};

struct DesktopOptions {
    std::string title = "Ridgefire";
    /// Window size in screen points; unset: the stored size (1280 × 720 the first time).
    std::optional<int> width, height;
    /// Unset: the stored state.
    std::optional<bool> fullscreen;
    /// Keep size, fullscreen and pacing changes in the preference store.
    bool rememberWindow = true;
    /// Frames per second: 30, 60 or 0 for unlimited; unset: the stored setting (60).
    std::optional<int> frameRateCap;
    /// Vertical sync; unset: the stored setting (on).
    std::optional<bool> vsync;
    /// Accept SDL's invisible "offscreen" driver when there is no display (tests, benchmarks).
    bool allowInvisible = false;
    /// Create the window hidden (tests on a virtual display need no window manager).
    bool hidden = false;
    /// Open the sound device (a missing one falls back to silence either way).
    bool audio = true;
    /// Keep a copy of every presented frame, so SaveScreenshot can write the last one (--screenshot).
    bool keepLastFrame = false;
    /// Collect frame times and draw counts for PrintStats (--stats).
    bool stats = false;
    /// Large pictures give their CPU pixels back to the picture store once the
    /// renderer has uploaded them (read back from the GPU copy when asked for):
    /// a software rasteriser keeps its textures in main memory, so the picture
    /// would otherwise be held twice.
    bool releaseUploadedPixels = true;
    /// Draw each kind of surface once, off screen, right after the first frame is
    /// shown, so that a software rasteriser compiles its shaders behind the first
    /// picture rather than before it or in the middle of play.
    bool warmUpShaders = true;
    /// Ask for an OpenGL ES 3.0 context instead of OpenGL 3.3 core (the phone's renderer).
    bool openGlEs = false;
    /// Shadows of the sun (Auto: the shadow map on a GPU, blob shadows on a software rasteriser).
    ShadowMode shadows = ShadowMode::Auto;
    /// Font family for the widgets (found through fontconfig).
    std::string fontFamily = "DejaVu Sans";
};

}  // namespace engine
