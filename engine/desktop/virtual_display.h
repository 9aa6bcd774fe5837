// An X server in memory (Xvfb) for running the desktop game where there is
// no screen: the render tests and the render benchmark start one, point
// DISPLAY at it, and stop it when they are done (the server also ends by
// itself when the program that started it ends).
#pragma once

#include <string>

#include <sys/types.h>

namespace engine {

class VirtualDisplay {
  public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Starts Xvfb with one screen of `width` × `height` × 24 bits on a display
    /// number the server picks itself (-displayfd), waits until it accepts
    /// clients (at most `timeoutSeconds`), and sets DISPLAY to it. False with
    /// the cause in `error` (Xvfb missing, or it did not come up).
    bool Start(int width, int height, std::string& error, double timeoutSeconds = 10);
    /// Stops the server and puts DISPLAY back as it was.
    void Stop();
    bool running() const { return pid_ > 0; }
    /// ":N" of the running server.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace engine
