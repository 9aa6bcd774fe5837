// Window settings in the preference store; defaults for anything missing or damaged.
#include "engine/desktop/window_settings.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

// A missing key gives the fallback silently, while a stored value that fails `valid` is also
// logged: a width of 100 yields 1280. The store itself is not corrected here.
int ReadChecked(std::string_view key, int fallback, bool (*valid)(int)) {
    if (!Prefs::HasKey(key)) return fallback;
    int v = Prefs::GetInt(key, fallback);
    if (valid(v)) return v;
    Log::Error("RENDER: stored {} = {} is out of range, using {}", key, v, fallback);
    return fallback;
}

void WriteIfChanged(std::string_view key, int value) {
    // `value + 1` is a fallback that cannot equal `value`, so if GetInt ever falls back, the
    // setting is written.
    if (!Prefs::HasKey(key) || Prefs::GetInt(key, value + 1) != value) Prefs::SetInt(key, value);
}

}  // namespace

WindowSettings WindowSettings::Load() {
    WindowSettings s;
    auto width = [](int v) { return v >= kMinWidth && v <= kMaxSize; };
    auto height = [](int v) { return v >= kMinHeight && v <= kMaxSize; };
    auto flag = [](int v) { return v == 0 || v == 1; };
    s.width = ReadChecked(kWidthKey, kDefaultWidth, width);
    s.height = ReadChecked(kHeightKey, kDefaultHeight, height);
    // The check lets only 0 or 1 through, so a stored 2 becomes the default instead of counting as
    // true.
    s.fullscreen = ReadChecked(kFullscreenKey, 0, flag) == 1;
    s.vsync = ReadChecked(kVSyncKey, 1, flag) == 1;
    s.frameRateCap = ReadChecked(kFrameRateCapKey, 60, IsValidCap);
    return s;
}

// Values are not range-checked on the way out; Load does that at the next read.
void WindowSettings::Save() const {
    WriteIfChanged(kWidthKey, width);
    WriteIfChanged(kHeightKey, height);
    WriteIfChanged(kFullscreenKey, fullscreen ? 1 : 0);
    WriteIfChanged(kVSyncKey, vsync ? 1 : 0);
    WriteIfChanged(kFrameRateCapKey, frameRateCap);
}

}  // namespace engine
