// The desktop run's state and its per-frame steps.
#include "engine/desktop/desktop_runtime.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/system_memory.h"
#include "engine/desktop/atlas_font_metrics.h"
#include "engine/desktop/display_check.h"
#include "engine/desktop/font_locator.h"
#include "engine/desktop/procedural_textures.h"
#include "engine/desktop/screenshot.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/still_picture.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Gaps between two presents longer than this 50 ms get a log line of their own in Present, when
// statistics are being collected.
constexpr double kSlowFrameSeconds = 0.05;

// Seconds since this process started, from the kernel's record of its start.
double ProcessAgeSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; fields are counted after its closing parenthesis.
    size_t close = text.rfind(')');
    // An unreadable stat file leaves no parenthesis to find and counts as age 0.
    if (close == std::string::npos) return 0;
    // Skipping the parenthesis and the space after it makes field 3 the first one read, which is
    // why the loop counts from 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long start = 0;
    // Field 22 is the start time in clock ticks since boot.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) start = std::stoull(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // Both times count from boot. At 100 ticks a second, a start of 5000 is 50 s, so a clock
    // reading of 50.8 s gives an age of 0.8 s.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           static_cast<double>(start) / ticks;
}

}  // namespace

// What neither drawing nor swapping accounts for: a 40 ms gap with 12 ms of drawing and 20 ms of
// swapping leaves 8 ms. It is held at 0 so that it never turns negative.
double LongestFrame::restSeconds() const {
    return std::max(0.0, seconds - drawSeconds - swapSeconds);
}

std::string LongestFrame::Text(std::string_view what) const {
    // No recorded time means no such frame yet; the empty text lets StatsLines leave the line out.
    if (seconds <= 0) return {};
    const double rest = restSeconds();
    return fmt::format(
        "{} {:.1f} ms{}: drawing {:.1f} ms ({} picture uploads, {} mesh uploads), "
        "swap and wait {:.1f} ms, the rest of the frame (game, scene builds, pacing) {:.1f} ms",
        what, seconds * 1000, scene.empty() ? "" : " (" + scene + ")", drawSeconds * 1000, pictureUploads,
        meshUploads, swapSeconds * 1000, rest * 1000);
}

// The frame records were gathered by Present, while the texture and pixel sizes are read at the
// moment of the call.
std::string DesktopRuntime::StatsLines() const {
    std::string text;
    if (const std::string longest = longest_.Text(); !longest.empty()) text += longest;
    if (const std::string moving = longestMoving_.Text("longest moving frame"); !moving.empty())
        text += "\n" + moving;
    if (const std::string busiest = busiestMoving_.Text("longest moving frame by the game's own work");
        !busiest.empty())
        text += "\n" + busiest;
    const StillAndMoving& s = stillAndMoving_;
    text += fmt::format(
        "\nmoving frames over 33 ms: {}, over 100 ms: {}; behind a still picture: {} frames, "
        "the longest {:.1f} ms",
        s.movingOver33ms, s.movingOver100ms, s.behindStill, s.longestBehindStill * 1000);
    text +=
        fmt::format("\ntextures at the end: {:.1f} MB ({} atlas pages); picture pixels on the CPU {:.1f} MB",
                    static_cast<double>(textures_.textureBytes()) / (1024.0 * 1024.0), textures_.atlasPages(),
                    static_cast<double>(ImageStore::pixelBytes()) / (1024.0 * 1024.0));
    return text;
}

DesktopRuntime::~DesktopRuntime() {
    Close();
}

// The widget font, found and baked; null with the cause in `error`. Touches no
// engine state, so it runs on a worker while the window opens.
std::shared_ptr<const FontAtlas> DesktopRuntime::LoadFont(const std::string& family, std::string& error) {
    std::vector<std::string> faces;
    std::string regular = FontLocator::Find(family, false);
    if (regular.empty()) {
        error = "no font for '" + family + "'";
        return nullptr;
    }
    faces.push_back(regular);
    std::string bold = FontLocator::Find(family, true);
    // A bold lookup that ends at the regular file is not baked a second time. The atlas then has
    // one face, which serves bold text too.
    if (!bold.empty() && bold != regular) faces.push_back(bold);
    auto atlas = std::make_shared<FontAtlas>();
    if (!atlas->Build(faces, FontAtlas::kDefaultBakeSize, FontAtlas::kDefaultAtlasSize, error))
        return nullptr;
    return atlas;
}

bool DesktopRuntime::Open(const DesktopOptions& options, std::string& error) {
    // The software rasteriser keeps textures and frame data in main memory:
    // those blocks go back to the system when freed (a scene's pictures, say).
    SystemMemory::GiveLargeBlocksPagesOfTheirOwn();
    // Opening again while open succeeds without looking at the new options; Close must come first
    // for them to count.
    if (open_) return true;
    options_ = options;
    const DisplayEnvironment env = DisplayEnvironment::FromProcess();
    // Nothing has been started yet, so this return needs no Close, unlike the failures after SDL
    // is up.
    if (!DisplayCheck::CanOpen(env, options.allowInvisible, error)) return false;

    // The font and the surface pictures are plain CPU work: made on workers
    // while SDL and the driver start (the slowest part of opening).
    std::string fontError;
    // The worker writes `fontError` by reference. The string is declared before the future, so it
    // is destroyed after the future has joined, and it must not be read before `font.get()`
    // returns.
    auto font = std::async(std::launch::async,
                           [family = options.fontFamily, &fontError] { return LoadFont(family, fontError); });
    auto surfaces = std::async(std::launch::async, [] {
        std::vector<Texture2D> made;
        for (int i = 0; i < static_cast<int>(SurfaceTexture::Count); ++i)
            if (!ImageStore::Find(ProceduralTextures::Name(static_cast<SurfaceTexture>(i))).valid())
                made.push_back(ProceduralTextures::Make(static_cast<SurfaceTexture>(i)));
        return made;
    });
    // Every early return below must still wait for the workers, which they do by
    // leaving this scope (a std::async future joins when it is destroyed).

    // Fingers arrive as touches; SDL must not also fake a mouse from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse is off as well, so a mouse click does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("ridgefire: cannot start the display: ") + SDL_GetError();
        return false;
    }
    // From here on Close has an SDL_Quit to make, even when opening fails further down.
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    videoDriver_ = driver ? driver : "";
    if (!DisplayCheck::AcceptDriver(videoDriver_, env, options.allowInvisible, error)) {
        Close();
        return false;
    }
    // Missing controller support is only logged, since keyboard, mouse and touch do not depend on
    // it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning("INPUT: game controllers unavailable: {}", SDL_GetError());

    // The stored settings, or plain defaults when the window is not to be remembered, form the
    // base; each option that is set then replaces its own value.
    WindowSettings settings = options.rememberWindow ? WindowSettings::Load() : WindowSettings{};
    if (options.width) settings.width = *options.width;
    if (options.height) settings.height = *options.height;
    // A size given on purpose is taken as it is, so even one given dimension turns the fitting
    // off.
    if (options.width || options.height) settings.fitToDisplay = false;
    if (options.fullscreen) settings.fullscreen = *options.fullscreen;
    if (options.vsync) settings.vsync = *options.vsync;
    // A cap that is not on offer is passed over silently here and the one from the base settings
    // stays.
    if (options.frameRateCap && WindowSettings::IsValidCap(*options.frameRateCap))
        settings.frameRateCap = *options.frameRateCap;
    if (!window_.Open(options, settings, error)) {
        error = "ridgefire: " + error;
        Close();
        return false;
    }
    if (!window_.SetVSync(settings.vsync) && settings.vsync)
        Log::Info("RENDER: the driver does not offer vertical sync; the frame-rate cap paces frames");
    pacer_.SetCap(settings.frameRateCap);
    scene_.settings().renderScale = static_cast<float>(Settings::Get(settings::kRenderScale)) / 100.0f;
    // The callback holds a bare `this`, so the subscription must end before the runtime does;
    // Close resets it first.
    settingsWatch_ = Settings::Subscribe([this](std::string_view key) { ApplySetting(key); });

    // This waits for the worker, after which `fontError` is complete. A missing font does not stop
    // the opening: the game runs on without widget text.
    font_ = font.get();
    if (!font_) Log::Error("UI: {}; widget text is not drawn", fontError);
    // Added here, on the main thread: the store's pointers must not move while a frame reads them.
    for (Texture2D& t : surfaces.get()) ImageStore::Add(std::move(t));
    textures_.Init();
    textures_.SetReleaseUploadedPixels(options.releaseUploadedPixels);
    // The renderers make OpenGL objects, so they can start only after the window has brought up
    // its context.
    if (!scene_.Init(window_.dialect(), textures_, error) ||
        !ui_.Init(window_.dialect(), textures_, font_, error)) {
        error = "ridgefire: the renderer cannot start: " + error;
        Close();
        return false;
    }
    scene_.settings().shadows = options.shadows;
    if (font_) {
        // Widget layout now measures with the same font that is drawn. The flag records that this
        // runtime installed the measurements, so Close does not remove somebody else's.
        FontMetrics::SetCurrent(std::make_shared<AtlasFontMetrics>(font_));
        installedMetrics_ = true;
    }
    if (options.audio) audio_ = std::make_shared<SdlAudioDevice>(true);

    EventPump::Handlers h;
    h.quit = [this] { quit_ = true; };
    h.toggleFullscreen = [this] { window_.ToggleFullscreen(); };
    h.focusLost = [this] { OnFocusLost(); };
    h.focusGained = [this] { OnFocusGained(); };
    h.resized = [this](int w, int hh) { window_.NoteResized(w, hh); };
    h.moved = [this](int x, int y) { window_.NoteMoved(x, y); };
    pump_.SetHandlers(std::move(h));
    // Screen and the event pump need the real size before the first frame, and the log line below
    // prints it.
    RefreshGeometry();
    open_ = true;
    quit_ = false;
    Log::Info("RENDER: {} on SDL's '{}' driver, {} × {} pixels", window_.rendererName(), videoDriver_,
              Screen::width, Screen::height);
    return true;
}

// Also runs from the destructor and after an Open that failed halfway, so OpenGL work depends on
// the window being open and SDL_Quit on SDL having started. The order matters: users of the
// context go before the window, and the window before SDL.
void DesktopRuntime::Close() {
    // Ended first, so that no settings change reaches a window that is being taken down.
    settingsWatch_.Reset();
    if (inFlight_ && window_.isOpen()) glDeleteSync(static_cast<GLsync>(inFlight_));
    inFlight_ = nullptr;
    // Audio backends share this device, so dropping the pointer alone would not close it while one
    // of them is still alive.
    if (audio_) audio_->Close();
    audio_.reset();
    pump_.CloseGamepads();
    // Textures, meshes and shaders can be deleted only while their context exists, hence before
    // the window closes.
    if (window_.isOpen()) {
        scene_.Release();
        ui_.Release();
        textures_.Release();
    }
    window_.Close();
    if (installedMetrics_) FontMetrics::SetCurrent(nullptr);
    installedMetrics_ = false;
    font_.reset();
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
    open_ = false;
}

void DesktopRuntime::RefreshGeometry() {
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    float sx = 1, sy = 1;
    window_.PixelScale(sx, sy);
    // A window without a drawable area leaves Screen at its last real size, so layout code does
    // not meet a zero width or height. The pump still gets the zeros.
    if (w > 0 && h > 0) {
        Screen::width = w;
        Screen::height = h;
    }
    pump_.SetGeometry(w, h, sx, sy);
}

bool DesktopRuntime::PumpEvents() {
    if (!open_) return false;
    // Asked before the events are handled, so a focus change in this batch reaches the capture at
    // the next question, which BeginFrame also asks.
    UpdateMouseCapture();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pump_.Handle(e);
    RefreshGeometry();
    // A quit does not cut the queue short: the remaining events are handled first. The flag then
    // stays set until the next Open.
    return !quit_;
}

void DesktopRuntime::OnFocusLost() {
    // Sound is held before the game's handler runs, so it goes quiet even when there is no handler
    // or the handler throws.
    if (audio_) audio_->SetFocusHold(true);
    if (!focusLost_) return;
    try {
        focusLost_();
    } catch (const std::exception& ex) {
        Log::Error("RENDER: the focus-lost handler failed: {}", ex.what());
    }
}

void DesktopRuntime::OnFocusGained() {
    if (audio_) audio_->SetFocusHold(false);
    pacer_.Restart();
}

void DesktopRuntime::BeginFrame() {
    if (!open_) return;
    UpdateMouseCapture();
}

void DesktopRuntime::UpdateMouseCapture() {
    bool want = false;
    // In the background the game is not asked at all, and the answer stays false. A question that
    // throws also ends as false, which lets the mouse go rather than trapping it.
    if (wantsCapture_ && pump_.focused()) {
        try {
            want = wantsCapture_();
        } catch (const std::exception& ex) {
            Log::Error("INPUT: the mouse-capture question failed: {}", ex.what());
        }
    }
    pump_.SetRelativeMouse(want);
}

void DesktopRuntime::FreeForgottenPictures() {
    if (!open_) return;
    if (const size_t bytes = textures_.FreeForgotten())
        Log::Info("RENDER: {:.1f} MB of pictures let go", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

void DesktopRuntime::DrawFrame() {
    if (!open_) return;
    // Done before the clock starts, so its time counts towards the rest of the frame and not
    // towards drawing.
    FreeForgottenPictures();
    const auto start = std::chrono::steady_clock::now();
    // The upload counts are running totals; the difference taken at the end is this draw's share.
    const uint64_t pictures = textures_.uploads(), meshes = scene_.meshes().uploads();
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    const auto now = std::chrono::steady_clock::now();
    // The first draw has no earlier one to measure from and passes 0, so the cover does not jump
    // ahead.
    const float sinceLastDraw = lastDraw_ == std::chrono::steady_clock::time_point{}
                                    ? 0.0f
                                    : std::chrono::duration<float>(now - lastDraw_).count();
    lastDraw_ = now;
    cover_.Advance(sinceLastDraw);
    // A fully opaque switch cover counts as a still picture too. Present uses this flag to choose
    // when to warm up shaders and how to file the next gap.
    drawnStill_ = StillPicture::Showing() || cover_.opaque();
    // A game that opens on a moving picture (a level) gets a black one first,
    // and the shaders are compiled behind it rather than in its first seconds.
    if (options_.warmUpShaders && !warmedUp_ && lastPresent_ == std::chrono::steady_clock::time_point{} &&
        !drawnStill_)
        WarmUpBehindBlack();
    // Draw counts start again with each draw, whereas the times and uploads in `current_` add up
    // until the next Present.
    frameCounters_ = RenderCounters{};
    current_.scene = Engine::Exists() ? SceneManager::GetActiveScene().name() : std::string{};
    // The world goes first and the widgets over it.
    scene_.Render(w, h, frameCounters_);
    ui_.Begin(w, h);
    // Without an engine or a widget system the frame is still drawn, only without widgets.
    if (Engine::Exists()) {
        if (UISystem* widgets = Engine::Get().GetSystem<UISystem>()) {
            ui_.Add(widgets->BuildDrawList());
            ui_.Add(widgets->immediateDrawList());
        }
    }
    // The cover is added after the widget lists, so that it darkens them along with the world.
    DrawSwitchCover(w, h);
    ui_.End(frameCounters_);
    if (SdlAudioBackend* b = audioBackend()) b->Update();
    drawnSincePresent_ = true;
    // Added rather than assigned, since more than one draw may come before a present. A warm-up
    // behind black falls inside this span and counts as drawing.
    current_.drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    current_.pictureUploads += textures_.uploads() - pictures;
    current_.meshUploads += scene_.meshes().uploads() - meshes;
}

void DesktopRuntime::DrawSwitchCover(int width, int height) {
    // A clear cover adds no quad, so ordinary frames pay nothing for it.
    if (cover_.alpha() <= 0) return;
    coverList_.Clear();
    DrawCommand& quad = coverList_.AddQuad();
    quad.rect = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    quad.color = Color(0, 0, 0, cover_.alpha());
    ui_.Add(coverList_);
}

bool DesktopRuntime::ReadyForSceneSwitch() {
    // A closed runtime has nothing to cover, so it does not hold the switch back.
    if (!open_) return true;
    // The picture already presented decides, not the one just drawn: the player must have the
    // still picture in view before the switch may stall the frames.
    return cover_.AllowSwitch(shownStill_);
}

void DesktopRuntime::SceneSwitched() {
    // Read before Switched, which changes the cover's state.
    const bool covered = !cover_.clear();
    cover_.Switched();
    if (covered && Engine::Exists())
        Log::Info("RENDER: '{}' was built behind the switch cover", SceneManager::GetActiveScene().name());
}

bool DesktopRuntime::ReadBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!window_.isOpen()) return false;
    window_.DrawableSize(width, height);
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Drawing may have left another framebuffer bound; 0 is the window's own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The rows come from the bottom up, and the call waits until the GPU has finished drawing
    // them.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

bool DesktopRuntime::LastFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    // A frame drawn but not yet shown is still in the back buffer; after a swap only the kept copy has it.
    if (drawnSincePresent_) return ReadBackBuffer(rgba, width, height);
    // The kept copy exists only when `keepLastFrame` is set; otherwise a frame that has been shown
    // can no longer be read.
    if (lastFrame_.empty()) return false;
    rgba = lastFrame_;
    width = lastWidth_;
    height = lastHeight_;
    return true;
}

bool DesktopRuntime::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!LastFrame(rgba, w, h)) {
        Log::Error("RENDER: no frame has been drawn; no screenshot written to {}", path);
        return false;
    }
    // The rows are handed over bottom first, as OpenGL delivered them.
    return Screenshot::WritePng(path, rgba, w, h);
}

void DesktopRuntime::Present() {
    if (!open_) return;
    // Must come before the swap, after which the contents of the back buffer are undefined.
    if (options_.keepLastFrame && drawnSincePresent_) ReadBackBuffer(lastFrame_, lastWidth_, lastHeight_);
    const auto swapStart = std::chrono::steady_clock::now();
    window_.Swap();
    // Drivers that do not wait at the swap (SDL's offscreen one) would queue
    // frame after frame and grow without bound: at most one frame stays in flight.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (inFlight_) {
        // The wait is for the previous frame's fence, not the new one, so the CPU may run one
        // frame ahead. The limit is a billion nanoseconds, so a stuck driver delays a frame by at
        // most a second here.
        glClientWaitSync(static_cast<GLsync>(inFlight_), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
        glDeleteSync(static_cast<GLsync>(inFlight_));
    }
    inFlight_ = fence;
    const auto now = std::chrono::steady_clock::now();
    // The first present has no earlier one to measure from, so it records no gap.
    if (options_.stats && lastPresent_ != std::chrono::steady_clock::time_point{}) {
        current_.seconds = std::chrono::duration<double>(now - lastPresent_).count();
        // Includes the wait for the fence as well as the swap itself.
        current_.swapSeconds = std::chrono::duration<double>(now - swapStart).count();
        stats_.Record(current_.seconds, frameCounters_.drawCalls, frameCounters_.triangles);
        if (current_.seconds > longest_.seconds) longest_ = current_;
        RecordGap(current_.seconds);
        // Frames a player would feel, each in the log, to find what made them slow.
        if (current_.seconds > kSlowFrameSeconds)
            Log::Info("RENDER: {}",
                      current_.Text(shownStill_ ? "slow frame behind a still picture" : "slow frame"));
    }
    // Cleared once recorded. Whatever follows in this call, the warm-up and the pacing wait,
    // happens after `now` and so counts in the next gap.
    current_ = LongestFrame{};
    lastPresent_ = now;
    lastCounters_ = frameCounters_;
    if (firstFrameSeconds_ == 0) {
        firstFrameSeconds_ = ProcessAgeSeconds();
        Log::Info("RENDER: first frame shown {:.0f} ms after the start", firstFrameSeconds_ * 1000.0);
    }
    // A still picture is on screen (the splash): the shader compiles of every kind
    // of surface happen now, behind it, rather than before it or in play.
    if (options_.warmUpShaders && !warmedUp_ && drawnStill_) WarmUpShaders();
    // Updated only after RecordGap and the slow-frame line, which both need to know what was on
    // screen during the gap that just ended.
    shownStill_ = drawnStill_;
    drawnSincePresent_ = false;
    pacer_.Wait();
}

// The gap just ended was seen as the picture presented before it.
void DesktopRuntime::RecordGap(double seconds) {
    // Stalls behind a still picture go unnoticed as stutter, so they are kept out of the moving
    // figures.
    if (shownStill_) {
        ++stillAndMoving_.behindStill;
        stillAndMoving_.longestBehindStill = std::max(stillAndMoving_.longestBehindStill, seconds);
        return;
    }
    if (seconds > longestMoving_.seconds) longestMoving_ = current_;
    // Compares the game's own share, not the total: a 30 ms frame with 5 ms of drawing and
    // swapping (25 ms left) beats a 40 ms frame with 35 ms of them (5 ms left).
    if (current_.restSeconds() > busiestMoving_.restSeconds()) busiestMoving_ = current_;
    // The two counts overlap: a gap of 120 ms raises both.
    if (seconds > 0.033) ++stillAndMoving_.movingOver33ms;
    if (seconds > 0.1) ++stillAndMoving_.movingOver100ms;
}

void DesktopRuntime::WarmUpShaders() {
    const auto start = std::chrono::steady_clock::now();
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    scene_.WarmUp(w, h);
    ui_.WarmUp(w, h);
    SystemMemory::ReturnFreed();  // what the shader compiler used
    // Keeps both callers, DrawFrame and Present, from compiling a second time.
    warmedUp_ = true;
    Log::Info("RENDER: shaders warmed up behind a still picture in {:.0f} ms",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000.0);
}

void DesktopRuntime::WarmUpBehindBlack() {
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Swapped directly and not through Present, so the black picture enters no statistics and
    // `lastPresent_` stays unset.
    window_.Swap();
    WarmUpShaders();
    // The game's clock does not count the wait: its next frame follows this one.
    lastFrameCall_ = std::chrono::steady_clock::now();
}

float DesktopRuntime::FrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    float dt = 1.0f / 60.0f;
    // An unset time marks the first call, which gets a sixtieth of a second. Later gaps are
    // returned whole, however long; nothing is clamped here.
    if (lastFrameCall_ != std::chrono::steady_clock::time_point{})
        dt = static_cast<float>(std::chrono::duration<double>(now - lastFrameCall_).count());
    lastFrameCall_ = now;
    return dt;
}

// Runs for each settings change from the subscription made in Open; keys not named below are
// ignored.
void DesktopRuntime::ApplySetting(std::string_view key) {
    if (!window_.isOpen()) return;
    if (key == settings::kFullscreen.key) {
        const bool on = Settings::GetBool(settings::kFullscreen);
        // Switched only when the window differs, so a stored value that merely records a switch
        // already made does not cause another.
        if (on != window_.fullscreen()) window_.SetFullscreen(on);
    } else if (key == settings::kVSync.key) {
        const bool on = Settings::GetBool(settings::kVSync);
        if (!window_.SetVSync(on) && on)
            Log::Info("RENDER: the driver does not offer vertical sync; the frame-rate cap paces frames");
    } else if (key == settings::kFrameRateCap.key) {
        pacer_.SetCap(Settings::Get(settings::kFrameRateCap));
        // Read back from the pacer, so the window's settings hold the cap in use.
        window_.settings().frameRateCap = pacer_.cap();
    } else if (key == settings::kRenderScale.key) {
        // The setting is a percentage: 75 becomes a scale of 0.75.
        scene_.settings().renderScale = static_cast<float>(Settings::Get(settings::kRenderScale)) / 100.0f;
    }
}

void DesktopRuntime::SetFrameRateCap(int fps) {
    // A refused value leaves the pacer, the window's settings and the store as they were.
    if (!WindowSettings::IsValidCap(fps)) {
        Log::Error("RENDER: frame-rate cap {} is not offered (30, 60, 120 or 0 for unlimited)", fps);
        return;
    }
    pacer_.SetCap(fps);
    window_.settings().frameRateCap = fps;
    window_.SaveSettings();
}

std::unique_ptr<AudioBackend> DesktopRuntime::MakeAudioBackend() {
    // Null when sound is off, when the device did not open, and before Open or after Close.
    if (!audio_ || !audio_->open()) return nullptr;
    // The backend shares ownership of the device, so the object outlives the runtime's own pointer
    // to it.
    return std::make_unique<SdlAudioBackend>(audio_);
}

}  // namespace engine
