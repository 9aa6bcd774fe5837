// Smoothing the frame time and writing the read-out.
#include "game/props/fps_display.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "engine/ui/text.h"

std::string FPSDisplay::Format(float msec, float fps) {
    std::string out;
    FormatInto(out, msec, fps);
    return out;
}

void FPSDisplay::FormatInto(std::string& out, float msec, float fps) {
    // Whole frames per second; a frame time of 0 has no rate to show.
    const float rate = std::isfinite(fps) ? fps : 0.0f;
    out.clear();
    fmt::format_to(std::back_inserter(out), "{:.1f} ms ({:.0f} fps)", msec, rate);
}

void FPSDisplay::SetShown(bool on) {
    shown = on;
    if (engine::Text* t = fpsText.get()) t->gameObject().SetActive(on);
}

void FPSDisplay::Start() {
    using engine::settings::kShowFrameRate;
    SetShown(engine::Settings::GetBool(kShowFrameRate));
    setting_ = engine::Settings::Subscribe([this](std::string_view key) {
        if (key == kShowFrameRate.key) SetShown(engine::Settings::GetBool(kShowFrameRate));
    });
}

void FPSDisplay::Update() {
    if (toggleKey != engine::KeyCode::None && engine::Input::GetKeyDown(toggleKey))
        engine::Settings::Set(engine::settings::kShowFrameRate, shown ? 0 : 1);
    // Real frame time: the read-out tells how the game runs, also behind a paused dialog.
    deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * 0.1f;
    msec = deltaTime * 1000.0f;
    fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    if (!shown) return;
    // Written in place each frame: "16.7 ms (60 fps)" is past a short string's own room,
    // so a new string a frame would be a heap allocation a frame.
    if (engine::Text* t = fpsText.get()) FormatInto(t->text, msec, fps);
}

void FPSDisplay::OnGUI() {
    if (!shown || text.empty()) return;
    const int h = engine::Screen::height * 2 / 100;
    engine::GUIStyle style;
    style.fontSize = h;
    style.alignment = engine::TextAnchor::UpperLeft;
    style.textColor = engine::Color{0, 0, 0.5f, 1};
    engine::GUI::Label(engine::Rect{0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(h)},
                       text, style);
}
