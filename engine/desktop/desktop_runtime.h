// Everything the desktop run keeps between frames: the window and its
// context, the event pump, the renderers and their GPU caches, the widget
// font, the sound device, frame pacing and statistics. DesktopPlatform is
// its SDL-free face; the engine systems it adds call into it each frame.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/desktop/desktop_options.h"
#include "engine/desktop/event_pump.h"
#include "engine/desktop/font_atlas.h"
#include "engine/desktop/frame_pacer.h"
#include "engine/desktop/frame_stats.h"
#include "engine/desktop/render_counters.h"
#include "engine/desktop/scene_renderer.h"
#include "engine/desktop/sdl_audio_backend.h"
#include "engine/desktop/sdl_window.h"
#include "engine/desktop/switch_cover.h"
#include "engine/desktop/texture_cache.h"
#include "engine/desktop/ui_renderer.h"
#include "engine/prefs/settings.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Engine;

/// Where the longest presented frame of a `--stats` run went, to tell a slow
/// scene build from a slow draw (uploads, first use of a shader) or a slow swap.
struct LongestFrame {
    double seconds = 0;      // from the previous frame shown to this one
    double drawSeconds = 0;  // recording the frame's draws (uploads included)
    double swapSeconds = 0;  // the swap and the wait for the frame before
    uint64_t pictureUploads = 0, meshUploads = 0;
    std::string scene;  // the active scene when it was drawn
    /// The line `--stats` prints ("longest frame 71.7 ms: drawing ..."), led by
    /// `what`; empty before the second frame.
    std::string Text(std::string_view what = "longest frame") const;
    /// The time outside drawing and the swap: the game's frame, scene builds, pacing.
    double restSeconds() const;
};

/// Gaps between presents sorted by the picture the player saw while waiting:
/// one that moves (the world, a menu) or a still one (StillPicture: the splash,
/// a loading screen, black).
struct StillAndMoving {
    uint64_t movingOver33ms = 0, movingOver100ms = 0;
    uint64_t behindStill = 0;
    double longestBehindStill = 0;  // seconds
};

class DesktopRuntime {
  public:
    DesktopRuntime() = default;
    ~DesktopRuntime();
    DesktopRuntime(const DesktopRuntime&) = delete;
    DesktopRuntime& operator=(const DesktopRuntime&) = delete;

    bool Open(const DesktopOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return open_; }

    /// Events of the window since the last call; false once quitting. The mouse
    /// capture is settled first, so the cursor's jump on a capture change is
    /// dropped in the very frame it happens rather than read as a look.
    bool PumpEvents();
    /// Start of the engine frame: mouse capture as the game wants it now.
    void BeginFrame();
    /// Draws the cameras, the widgets and the immediate-mode pass into the back buffer.
    void DrawFrame();
    /// Swaps, records the frame's time, holds the cap.
    void Present();
    float FrameSeconds();

    /// Frees the GPU copies of the pictures the store has let go.
    void FreeForgottenPictures();
    /// A scene switch is due: true when a still picture is on screen already;
    /// otherwise the switch cover starts to close and the switch must wait.
    bool ReadyForSceneSwitch();
    /// The switch has been made: the cover opens on the new scene.
    void SceneSwitched();
    const SwitchCover& switchCover() const { return cover_; }
    /// The picture on screen (the last frame presented) is a still one.
    bool shownStill() const { return shownStill_; }

    bool ReadBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height);
    bool LastFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    bool SaveScreenshot(const std::string& path);

    SdlWindow& window() { return window_; }
    EventPump& pump() { return pump_; }
    SceneRenderer& sceneRenderer() { return scene_; }
    UiRenderer& uiRenderer() { return ui_; }
    TextureCache& textures() { return textures_; }
    const std::shared_ptr<const FontAtlas>& font() const { return font_; }
    const std::shared_ptr<SdlAudioDevice>& audioDevice() const { return audio_; }
    const FrameStats& stats() const { return stats_; }
    const LongestFrame& longestFrame() const { return longest_; }
    /// The longest gap while a moving picture was on screen (the world or a menu).
    const LongestFrame& longestMovingFrame() const { return longestMoving_; }
    /// The moving frame with the most time outside drawing and the swap: the
    /// game's own work (a scene build, say), which a busy machine's rasteriser
    /// threads do not stretch the way they stretch the swap.
    const LongestFrame& busiestMovingFrame() const { return busiestMoving_; }
    /// Gaps between presents counted by what the player saw meanwhile.
    const StillAndMoving& stillAndMoving() const { return stillAndMoving_; }
    /// The frame-figure lines of `--stats` after the percentiles.
    std::string StatsLines() const;
    void ResetStats() {
        stats_.Clear();
        longest_ = LongestFrame{};
        longestMoving_ = LongestFrame{};
        busiestMoving_ = LongestFrame{};
        stillAndMoving_ = StillAndMoving{};
    }
    /// True once the shaders of every kind of surface have been compiled.
    bool warmedUp() const { return warmedUp_; }
    RenderCounters lastCounters() const { return lastCounters_; }
    const std::string& videoDriver() const { return videoDriver_; }

    void SetFocusLostHandler(std::function<void()> h) { focusLost_ = std::move(h); }
    void SetMouseCaptureSource(std::function<bool()> s) { wantsCapture_ = std::move(s); }
    void SetFrameRateCap(int fps);
    int frameRateCap() const { return pacer_.cap(); }
    /// Seconds from process start to the first presented frame (0 before it).
    double firstFrameSeconds() const { return firstFrameSeconds_; }

    /// Makes the audio system's backend for this device (the audio system owns it).
    std::unique_ptr<AudioBackend> MakeAudioBackend();
    /// The backend made for the engine's audio system, while it lives.
    SdlAudioBackend* audioBackend() const { return audio_ ? audio_->backend() : nullptr; }

  private:
    void RefreshGeometry();
    void WarmUpShaders();
    void WarmUpBehindBlack();
    void RecordGap(double seconds);
    /// Moves the switch cover on by the real time since the last drawn frame
    /// and, while it is up, draws it over everything.
    void DrawSwitchCover(int width, int height);
    void OnFocusLost();
    /// Captures the mouse or lets it go, as the game wants it now.
    void UpdateMouseCapture();
    void OnFocusGained();
    /// The player changed a setting the window applies (fullscreen, vertical sync, the
    /// frame-rate cap, the render scale).
    void ApplySetting(std::string_view key);
    Settings::Subscription settingsWatch_;
    static std::shared_ptr<const FontAtlas> LoadFont(const std::string& family, std::string& error);
    bool installedMetrics_ = false;

    DesktopOptions options_;
    bool open_ = false;
    bool sdlStarted_ = false;
    bool quit_ = false;
    std::string videoDriver_;
    SdlWindow window_;
    EventPump pump_;
    TextureCache textures_;
    SceneRenderer scene_;
    UiRenderer ui_;
    std::shared_ptr<const FontAtlas> font_;
    std::shared_ptr<SdlAudioDevice> audio_;
    FramePacer pacer_;
    FrameStats stats_;
    LongestFrame longest_, longestMoving_, busiestMoving_, current_;
    StillAndMoving stillAndMoving_;
    bool warmedUp_ = false;
    bool drawnStill_ = false;  // the frame drawn since the last present shows a still picture
    bool shownStill_ = false;  // the frame on screen does
    SwitchCover cover_;
    DrawList coverList_{DrawList::Origin::TopLeft};
    std::chrono::steady_clock::time_point lastDraw_{};
    RenderCounters frameCounters_, lastCounters_;
    std::function<void()> focusLost_;
    std::function<bool()> wantsCapture_;
    std::vector<uint8_t> lastFrame_;
    int lastWidth_ = 0, lastHeight_ = 0;
    bool drawnSincePresent_ = false;
    std::chrono::steady_clock::time_point lastPresent_{}, lastFrameCall_{};
    double firstFrameSeconds_ = 0;
    void* inFlight_ = nullptr;  // GLsync of the last presented frame
};

}  // namespace engine
