// Window settings in the preference store; defaults for anything missing or damaged.
#include "engine/desktop/window_settings.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

// Loads the window's settings from the preference store, saves them back, and works out a first
// window size. Load and Save handle size and position through the two helpers here, which
// range-check on reading and skip unchanged values on writing, while fullscreen, vertical sync and
// the cap go through Settings. A bad stored number is only replaced in memory; the store changes
// when Save runs.
int ReadChecked(std::string_view key, int fallback, bool (*valid)(int)) {
    if (!Prefs::HasKey(key)) return fallback;
    int v = Prefs::GetInt(key, fallback);
    if (valid(v)) return v;
    Log::Error("RENDER: stored {} = {} is out of range, using {}", key, v, fallback);
    return fallback;
}

void WriteIfChanged(std::string_view key, int value) {
    // A missing key is written even when the value is the default. The fallback value + 1 differs
    // from value, so a GetInt that falls back leads to a write.
    if (!Prefs::HasKey(key) || Prefs::GetInt(key, value + 1) != value) Prefs::SetInt(key, value);
}

}  // namespace

WindowSettings WindowSettings::Load() {
    WindowSettings s;
    auto width = [](int v) { return v >= kMinWidth && v <= kMaxSize; };
    auto height = [](int v) { return v >= kMinHeight && v <= kMaxSize; };
    auto position = [](int v) { return v >= -kMaxPosition && v <= kMaxPosition; };
    // Judged by the keys' presence alone: a stored width of 100 loads as 1280 but does not count
    // as a first start.
    s.fitToDisplay = !Prefs::HasKey(kWidthKey) || !Prefs::HasKey(kHeightKey);
    s.width = ReadChecked(kWidthKey, kDefaultWidth, width);
    s.height = ReadChecked(kHeightKey, kDefaultHeight, height);
    s.positionStored = Prefs::HasKey(kXKey) && Prefs::HasKey(kYKey);
    s.x = ReadChecked(kXKey, 0, position);
    s.y = ReadChecked(kYKey, 0, position);
    s.fullscreen = Settings::GetBool(settings::kFullscreen);
    s.vsync = Settings::GetBool(settings::kVSync);
    s.frameRateCap = Settings::Get(settings::kFrameRateCap);
    return s;
}

void WindowSettings::Save() const {
    WriteIfChanged(kWidthKey, width);
    WriteIfChanged(kHeightKey, height);
    // With no known position the keys stay untouched, so a made-up 0, 0 is not remembered.
    if (positionStored) {
        WriteIfChanged(kXKey, x);
        WriteIfChanged(kYKey, y);
    }
    // Through the settings, so that a settings screen that is open hears of F11.
    Settings::Set(settings::kFullscreen, fullscreen ? 1 : 0);
    Settings::Set(settings::kVSync, vsync ? 1 : 0);
    Settings::Set(settings::kFrameRateCap, frameRateCap);
}

void WindowSettings::FitToDisplay(int usableWidth, int usableHeight, int& width, int& height) {
    width = kDefaultWidth;
    height = kDefaultHeight;
    if (usableWidth <= 0 || usableHeight <= 0) return;
    // Room for the title bar and the frame a window manager puts round the window.
    const int roomWidth = usableWidth - 16;
    const int roomHeight = usableHeight - 64;
    // One factor for both sides keeps the shape, and 1.0 stops enlarging. A usable 656 × 1000
    // leaves 640 × 936, so the scale is 0.5 and the window 640 × 360.
    const double scale = std::min({1.0, static_cast<double>(roomWidth) / kDefaultWidth,
                                   static_cast<double>(roomHeight) / kDefaultHeight});
    // The minimum wins over the fit, also when the room is negative.
    width = std::max(kMinWidth, static_cast<int>(kDefaultWidth * scale));
    height = std::max(kMinHeight, static_cast<int>(kDefaultHeight * scale));
}

}  // namespace engine
