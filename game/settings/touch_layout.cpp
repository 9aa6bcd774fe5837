// The touch layout in the settings store.
#include "game/settings/touch_layout.h"

#include <cmath>

#include "engine/prefs/settings.h"

// Keeps each control's place in the settings store as three whole numbers, x, y and size, under
// keys that Key builds from the control's name. Get, Set and Reset all go through Key, so they
// agree on where a control's values live. The opacity is one shared setting, held in percent and
// handed out as a fraction.
std::string TouchLayout::Key(std::string_view control, std::string_view part) {
    return std::string(engine::settings::kPrefix) + "touch." + std::string(control) + "." + std::string(part);
}

TouchPlace TouchLayout::Get(std::string_view control) {
    TouchPlace p;
    p.offset.x = static_cast<float>(engine::Settings::GetInt(Key(control, "x"), 0, -kMaxOffset, kMaxOffset));
    p.offset.y = static_cast<float>(engine::Settings::GetInt(Key(control, "y"), 0, -kMaxOffset, kMaxOffset));
    p.sizePercent = engine::Settings::GetInt(Key(control, "size"), 100, kMinSize, kMaxSize);
    return p;
}

void TouchLayout::Set(std::string_view control, const TouchPlace& place) {
    // Rounds first, then limits, so what is written lies inside the range Get asks for: an offset
    // of 2750.4 is stored as 2600, a size of 30 as 50.
    auto clampInt = [](float v, int lo, int hi) {
        const long r = std::lround(v);
        return static_cast<int>(r < lo ? lo : r > hi ? hi : r);
    };
    engine::Settings::SetInt(Key(control, "x"), clampInt(place.offset.x, -kMaxOffset, kMaxOffset));
    engine::Settings::SetInt(Key(control, "y"), clampInt(place.offset.y, -kMaxOffset, kMaxOffset));
    engine::Settings::SetInt(Key(control, "size"),
                             clampInt(static_cast<float>(place.sizePercent), kMinSize, kMaxSize));
}

void TouchLayout::Reset(std::span<const std::string_view> names) {
    for (std::string_view name : names)
        for (std::string_view part : {"x", "y", "size"}) engine::Settings::Remove(Key(name, part));
    engine::Settings::Reset(engine::settings::kTouchOpacity);
}

float TouchLayout::Opacity() {
    return static_cast<float>(engine::Settings::Get(engine::settings::kTouchOpacity)) / 100.0f;
}

void TouchLayout::SetOpacityPercent(int percent) {
    engine::Settings::Set(engine::settings::kTouchOpacity, percent);
}
