// The application-level requests of the game: open a web or store link (the
// ad manager's rate-us, more-games and privacy-policy pages, the
// cross-promotion pictures) and quit (the main menus' exit). Quitting only
// raises a flag that the app's loop reads; nothing here ends the process.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Application {
  public:
    /// Opens `url` in the system browser or store through the current
    /// service backend, without waiting. A link that LinkFilter refuses is
    /// logged ("SERVICES: refused to open ...") and not opened. True when the
    /// link was handed over.
    static bool OpenURL(std::string_view url);

    /// Asks the app to quit: sets the flag the app's loop reads, then calls
    /// the quit handler (if any). Returns normally; the current frame ends as usual.
    static void Quit();
    /// True once Quit() has been called (until ClearQuit()).
    static bool IsQuitRequested();
    /// Called on every Quit(); an empty function removes the handler.
    static void SetQuitHandler(std::function<void()> handler);
    /// Lowers the flag (a new run in the same process, tests).
    static void ClearQuit();
};

}  // namespace engine
