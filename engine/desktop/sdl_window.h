// The game's window and its OpenGL context: SDL2 window (resizable, high-DPI
// aware), an OpenGL 3.3 core context through libepoxy (or OpenGL ES 3.0),
// fullscreen on and off, and the size, position and fullscreen state written
// back to the preference store as the player changes them; a first start fits
// the display.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/desktop/desktop_options.h"
#include "engine/desktop/shader_source.h"
#include "engine/desktop/window_settings.h"

namespace engine {

class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Creates the window and the context (SDL video must be started). False
    /// with the cause in `error`.
    bool Open(const DesktopOptions& options, const WindowSettings& settings, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* window() const { return window_; }
    uint32_t windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    GlslDialect dialect() const { return dialect_; }
    /// Size of what is drawn, in pixels (larger than the window's points on a high-DPI screen).
    void DrawableSize(int& width, int& height) const;
    /// Drawable pixels per window point, horizontally and vertically.
    void PixelScale(float& x, float& y) const;

    bool fullscreen() const { return settings_.fullscreen; }
    /// Fills the display (the desktop resolution) or returns to the window; stored when remembering.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!settings_.fullscreen); }
    /// Vertical sync on or off; false when the driver refuses (Xvfb does, harmlessly).
    bool SetVSync(bool on);
    /// The window was resized by the player (window points): stored when not fullscreen.
    void NoteResized(int width, int height);
    /// The window was moved (its top-left corner, desktop points): stored when not fullscreen.
    void NoteMoved(int x, int y);
    const WindowSettings& settings() const { return settings_; }
    WindowSettings& settings() { return settings_; }
    void SaveSettings() const;

    void Swap();
    /// "3.3 (Core Profile) Mesa ..., llvmpipe ..." of the context.
    const std::string& rendererName() const { return renderer_; }

  private:
    /// The size of a first start and a remembered position checked against the displays.
    void PlaceOnDisplay();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlslDialect dialect_ = GlslDialect::Desktop330;
    WindowSettings settings_;
    bool remember_ = true;
    std::string renderer_;
};

}  // namespace engine
