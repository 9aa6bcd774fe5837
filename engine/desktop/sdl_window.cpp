// Window and context creation.
#include "engine/desktop/sdl_window.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace engine {

// Goes through Close, which nulls both handles, so nothing is destroyed twice when the owner has
// already closed the window.
SdlWindow::~SdlWindow() {
    Close();
}

// Works in a fixed order: GL attributes, placement, window, context, version check, then the
// Screen values. A failure after the window exists goes through Close, so isOpen() is false again.
bool SdlWindow::Open(const DesktopOptions& options, const WindowSettings& settings, std::string& error) {
    settings_ = settings;
    remember_ = options.rememberWindow;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    if (options.openGlEs) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        dialect_ = GlslDialect::Es300;
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        dialect_ = GlslDialect::Desktop330;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Must run before x and y are chosen: it may shrink the size and may clear positionStored,
    // which turns the position into a centred one.
    PlaceOnDisplay();
    const int x = settings_.positionStored ? settings_.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = settings_.positionStored ? settings_.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, settings_.width, settings_.height, flags);
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, WindowSettings::kMinWidth, WindowSettings::kMinHeight);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The message is built before Close, whose SDL calls could replace the error text.
        error = std::string("cannot create an OpenGL ") + (options.openGlEs ? "ES 3.0" : "3.3 core") +
                " context: " + SDL_GetError();
        Close();
        return false;
    }
    // The epoxy and glGetString calls below ask the current context, so it has to be current
    // first.
    SDL_GL_MakeCurrent(window_, context_);
    const int version = epoxy_gl_version();
    const bool es = !epoxy_is_desktop_gl();
    // epoxy gives major × 10 + minor: a desktop driver with 3.1 gives 31, which is below 33 and is
    // refused, while ES 3.0 gives 30 and passes.
    if ((es && version < 30) || (!es && version < 33)) {
        error = "the OpenGL driver offers version " + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + (es ? " ES" : "") + ", the game needs 3.3 (or ES 3.0)";
        Close();
        return false;
    }
    // glGetString may return null, and a std::string must not be built from that; "?" takes its
    // place.
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = std::string(v ? v : "?") + ", " + (r ? r : "?");
    Screen::fullScreen = settings_.fullscreen;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::dpi = ddpi;
    else
        Screen::dpi = 96;
    // Screen takes drawable pixels, not window points; the two differ on a high-DPI display.
    int w = 0, h = 0;
    DrawableSize(w, h);
    Screen::width = w;
    Screen::height = h;
    return true;
}

void SdlWindow::PlaceOnDisplay() {
    // A first start fits the display it opens on; a remembered size is kept, but
    // a position no display shows any more (a monitor unplugged) is let go.
    SDL_Rect usable{0, 0, 0, 0};
    // Without usable bounds for display 0 the settings stay as they came, the stored position
    // included.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    if (settings_.fitToDisplay) {
        WindowSettings::FitToDisplay(usable.w, usable.h, settings_.width, settings_.height);
        if (settings_.width != WindowSettings::kDefaultWidth)
            Log::Info("RENDER: the display offers {} × {}; the window opens at {} × {}", usable.w, usable.h,
                      settings_.width, settings_.height);
    }
    if (!settings_.positionStored) return;
    bool onSomeDisplay = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(i, &b) != 0) continue;
        // Tests a point 40 in from the top-left corner, so a sliver of window does not count. On a
        // lone 1920 × 1080 display, x = 1900 tests 1940 and fails, while x = -20 tests 20 and
        // passes.
        const SDL_Point corner{settings_.x + 40, settings_.y + 40};
        onSomeDisplay = onSomeDisplay || SDL_PointInRect(&corner, &b);
    }
    if (!onSomeDisplay) settings_.positionStored = false;
}

void SdlWindow::NoteMoved(int x, int y) {
    // A fullscreen window's position is not the one to return to, so the windowed position is
    // kept.
    if (settings_.fullscreen) return;
    // Negative values are allowed, since a display can lie left of or above the first one.
    settings_.x = std::clamp(x, -WindowSettings::kMaxPosition, WindowSettings::kMaxPosition);
    settings_.y = std::clamp(y, -WindowSettings::kMaxPosition, WindowSettings::kMaxPosition);
    settings_.positionStored = true;
    SaveSettings();
}

// The context goes before the window it was made for. GL objects must be released before this
// call, while the context still exists.
void SdlWindow::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

// Example: 2560 drawable pixels over 1280 window points give 2. With no window, or a zero window
// size, the scale stays 1 and nothing is divided by zero.
void SdlWindow::PixelScale(float& x, float& y) const {
    x = y = 1;
    if (!window_) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0) x = static_cast<float>(pw) / static_cast<float>(ww);
    if (wh > 0) y = static_cast<float>(ph) / static_cast<float>(wh);
}

void SdlWindow::SetFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("RENDER: cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
        // Returns before any state changes, so the settings, Screen and the store keep describing
        // the mode the window is really in.
        return;
    }
    // Without a window manager nothing gives the window its old size back.
    if (!on) SDL_SetWindowSize(window_, settings_.width, settings_.height);
    settings_.fullscreen = on;
    Screen::fullScreen = on;
    SaveSettings();
}

bool SdlWindow::SetVSync(bool on) {
    // The wish is kept even when the driver refuses it; the result tells the caller whether it
    // took effect. Nothing is saved here.
    settings_.vsync = on;
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void SdlWindow::NoteResized(int width, int height) {
    // A fullscreen window reports the display's size: keep the windowed size for next time.
    if (settings_.fullscreen) return;
    settings_.width = std::clamp(width, WindowSettings::kMinWidth, WindowSettings::kMaxSize);
    settings_.height = std::clamp(height, WindowSettings::kMinHeight, WindowSettings::kMaxSize);
    // From now on the size is the player's own, so PlaceOnDisplay no longer fits it to the
    // display.
    settings_.fitToDisplay = false;
    SaveSettings();
}

void SdlWindow::SaveSettings() const {
    // With remembering off, changes still apply to this run but are not written.
    if (remember_) settings_.Save();
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
