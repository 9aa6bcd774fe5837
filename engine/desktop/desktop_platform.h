// The desktop run's entry point for the ridgefire executable: opens the
// window, the GPU renderer and the sound device, adds the engine systems that
// draw, play and feed input, and runs the per-frame chores around
// Engine::Frame (events before it, presenting after it). Free of SDL and
// OpenGL types, so the app includes it without them.
//
//     engine::DesktopPlatform platform;
//     std::string error;
//     if (!platform.Open(options, error)) { std::fprintf(stderr, "%s\n", error.c_str()); return 2; }
//     engine::Engine engine;
//     platform.AddSystems(engine);   // before any other system is added
//     engine.LoadSceneNow(scene);
//     while (platform.PumpEvents()) { engine.Frame(platform.FrameSeconds()); platform.Present(); }
//     platform.SaveScreenshot(path);  platform.PrintStats();
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/desktop_options.h"
#include "engine/desktop/frame_stats.h"
#include "engine/desktop/render_counters.h"

namespace engine {

class Engine;
class DesktopRuntime;

class DesktopPlatform {
  public:
    /// Exit status of a run that had no display to open.
    static constexpr int kNoDisplayExitStatus = 2;

    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// Opens the window (size and fullscreen from the store unless `options`
    /// say otherwise), the OpenGL context, the renderer, the widget font and
    /// the sound device. False with a one-line message in `error` when there is
    /// no display (then exit with kNoDisplayExitStatus) or the GPU cannot be used.
    bool Open(const DesktopOptions& options, std::string& error);
    /// Closes everything (also done by the destructor). Systems already added
    /// to an engine stay harmless: they do nothing afterwards.
    void Close();
    bool isOpen() const;

    /// Adds the input, widget, render-world and audio systems (with the SDL_mixer
    /// backend) and the system that draws each frame. Call it before other code
    /// adds an AudioSystem or UISystem, so the desktop's are the ones used.
    void AddSystems(Engine& engine);
    /// Handles the window's events and queues the input; false once the player
    /// closed the window (or asked to quit).
    bool PumpEvents();
    /// Real seconds since the previous call (1/60 on the first), for Engine::Frame.
    float FrameSeconds();
    /// Shows the frame drawn in Engine::Frame, then holds the frame-rate cap.
    void Present();

    /// Writes the last drawn frame as PNG. False (logged) with no frame yet or a write failure.
    bool SaveScreenshot(const std::string& path);
    /// The last drawn frame as RGBA rows from the top; false when there is none.
    bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    /// Frame time percentiles (50, 95, 99, max) and draw counts, one line (--stats).
    std::string StatsText() const;
    void PrintStats(std::FILE* out = stdout) const;
    const FrameStats& stats() const;
    /// Forgets the frames recorded so far (a benchmark after its warm-up).
    void ResetStats();
    /// Draw calls and triangles of the last drawn frame.
    RenderCounters lastFrameCounters() const;

    /// Called once each time the window loses focus or is minimised (after
    /// sound is held): the game opens a level's pause dialog from here through
    /// the same action as its pause button. Sound comes back with the focus;
    /// the level stays paused until the player resumes it.
    void SetFocusLostHandler(std::function<void()> handler);
    /// Asked every frame: true while a level is being played (mouse look with
    /// the cursor captured), false whenever a dialog or menu is up. The
    /// capture is also let go while the window is in the background.
    void SetMouseCaptureSource(std::function<bool()> wantsCapture);
    bool mouseCaptured() const;

    void SetFullscreen(bool on);
    void ToggleFullscreen();
    bool fullscreen() const;
    /// 30, 60 or 0 for unlimited; other values are logged and ignored. Kept in the store.
    void SetFrameRateCap(int framesPerSecond);
    int frameRateCap() const;

    /// SDL's video driver ("x11", "wayland", "offscreen") and the GL renderer, for logs and reports.
    std::string videoDriver() const;
    std::string rendererName() const;
    /// True when sound goes to a real device (false: silent fallback or no sound).
    bool audible() const;

    /// The internal runtime (renderer, window, audio); for the desktop's own tests and benchmark.
    DesktopRuntime& runtime();

  private:
    std::shared_ptr<DesktopRuntime> runtime_;
};

}  // namespace engine
