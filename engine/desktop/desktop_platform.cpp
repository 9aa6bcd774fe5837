// The SDL-free face of the desktop runtime.
#include "engine/desktop/desktop_platform.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/desktop/desktop_runtime.h"
#include "engine/desktop/desktop_system.h"
#include "engine/input/input_system.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The runtime is shared rather than owned outright, because AddSystems gives DesktopSystem a
// pointer to the same one. An engine that outlives this object therefore still reaches a valid
// runtime, one whose per-frame steps return early once it is closed.
DesktopPlatform::DesktopPlatform() : runtime_(std::make_shared<DesktopRuntime>()) {}

DesktopPlatform::~DesktopPlatform() {
    Close();
}

bool DesktopPlatform::Open(const DesktopOptions& options, std::string& error) {
    return runtime_->Open(options, error);
}

void DesktopPlatform::Close() {
    runtime_->Close();
}

bool DesktopPlatform::isOpen() const {
    return runtime_->isOpen();
}

// Call this after Open: the sound device is created there, and before that MakeAudioBackend has
// only a null backend to give.
void DesktopPlatform::AddSystems(Engine& engine) {
    engine.GetOrAddSystem<InputSystem>();
    engine.GetOrAddSystem<UISystem>();
    engine.GetOrAddSystem<RenderWorld>();
    // An audio system that is already there wins, and no desktop backend is made for it. The
    // input, widget and render-world systems are instead reused when present.
    if (engine.GetSystem<AudioSystem>()) {
        Log::Warning("AUDIO: the engine already has an audio system; desktop sound is not used");
    } else {
        engine.AddSystem(std::make_unique<AudioSystem>(runtime_->MakeAudioBackend()));
    }
    engine.AddSystem(std::make_unique<DesktopSystem>(runtime_));
}

bool DesktopPlatform::PumpEvents() {
    return runtime_->PumpEvents();
}

float DesktopPlatform::FrameSeconds() {
    return runtime_->FrameSeconds();
}

void DesktopPlatform::Present() {
    runtime_->Present();
}

bool DesktopPlatform::SaveScreenshot(const std::string& path) {
    return runtime_->SaveScreenshot(path);
}

bool DesktopPlatform::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    std::vector<uint8_t> bottomUp;
    if (!runtime_->LastFrame(bottomUp, width, height)) return false;
    // Rows are packed without gaps, four bytes to a pixel, so a width of 1280 gives 5120 bytes a
    // row.
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(bottomUp.size());
    // OpenGL hands rows over from the bottom, so they are copied in reverse. With a height of 3,
    // output row 0 comes from source row 2 and row 1 stays in the middle.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

// The frame statistics come first and the runtime's own lines follow, so the result spans several
// lines.
std::string DesktopPlatform::StatsText() const {
    return runtime_->stats().Text() + "\n" + runtime_->StatsLines();
}

void DesktopPlatform::PrintStats(std::FILE* out) const {
    std::fprintf(out, "%s\n", StatsText().c_str());
}

const FrameStats& DesktopPlatform::stats() const {
    return runtime_->stats();
}

void DesktopPlatform::ResetStats() {
    runtime_->ResetStats();
}

RenderCounters DesktopPlatform::lastFrameCounters() const {
    return runtime_->lastCounters();
}

void DesktopPlatform::SetFocusLostHandler(std::function<void()> handler) {
    runtime_->SetFocusLostHandler(std::move(handler));
}

void DesktopPlatform::SetMouseCaptureSource(std::function<bool()> wantsCapture) {
    runtime_->SetMouseCaptureSource(std::move(wantsCapture));
}

bool DesktopPlatform::mouseCaptured() const {
    return runtime_->pump().relativeMouse();
}

void DesktopPlatform::SetFullscreen(bool on) {
    runtime_->window().SetFullscreen(on);
}

void DesktopPlatform::ToggleFullscreen() {
    runtime_->window().ToggleFullscreen();
}

bool DesktopPlatform::fullscreen() const {
    return runtime_->window().fullscreen();
}

void DesktopPlatform::SetFrameRateCap(int framesPerSecond) {
    runtime_->SetFrameRateCap(framesPerSecond);
}

int DesktopPlatform::frameRateCap() const {
    return runtime_->frameRateCap();
}

std::string DesktopPlatform::videoDriver() const {
    return runtime_->videoDriver();
}

std::string DesktopPlatform::rendererName() const {
    return runtime_->window().rendererName();
}

bool DesktopPlatform::audible() const {
    // The device is null when sound was switched off in the options and after Close. An existing
    // device may still be silent, so both are asked.
    const auto& device = runtime_->audioDevice();
    return device && device->audible();
}

// The reference does not keep the runtime alive; it must not be used after the last shared pointer
// is gone.
DesktopRuntime& DesktopPlatform::runtime() {
    return *runtime_;
}

}  // namespace engine
