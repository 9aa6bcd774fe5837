// The no-display decision, kept free of SDL so it can be checked without one.
#include "engine/desktop/display_check.h"

#include <cstdlib>

namespace engine {
namespace {

// Decides from three environment variables, and later from the name of the driver SDL chose,
// whether a window can be shown. CanOpen judges the environment alone and AcceptDriver the driver;
// both let an invisible window through by the same rule and otherwise fill the error from
// NoDisplayMessage. No state is kept, and an unset variable counts as an empty one.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Only the exact name "offscreen" counts as a request; "dummy" in SDL_VIDEODRIVER does not, so
// AcceptDriver still refuses that driver unless allowOffscreen is set.
bool InvisibleAllowed(const DisplayEnvironment& env, bool allowOffscreen) {
    return allowOffscreen || env.videoDriver == "offscreen";
}

}  // namespace

DisplayEnvironment DisplayEnvironment::FromProcess() {
    return DisplayEnvironment{EnvOrEmpty("DISPLAY"), EnvOrEmpty("WAYLAND_DISPLAY"),
                              EnvOrEmpty("SDL_VIDEODRIVER")};
}

std::string DisplayCheck::NoDisplayMessage(const DisplayEnvironment& env, std::string_view driver) {
    std::string what;
    if (env.x11.empty() && env.wayland.empty()) {
        what = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else {
        // With both variables set, the X11 name is the one reported.
        what = "cannot open the display '" + (env.x11.empty() ? env.wayland : env.x11) + "'";
        if (!driver.empty()) what += ", SDL fell back to its invisible '" + std::string(driver) + "' driver";
    }
    return "ridgefire: no display to open (" + what +
           "); run 'ridgefire --headless' to play without a window, or start it under a virtual display "
           "with 'xvfb-run -s \"-screen 0 1280x720x24\" ridgefire'";
}

bool DisplayCheck::IsInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

bool DisplayCheck::CanOpen(const DisplayEnvironment& env, bool allowOffscreen, std::string& error) {
    // A named display is enough here even if nothing answers at it; AcceptDriver catches that case
    // once SDL has picked a driver.
    if (!env.x11.empty() || !env.wayland.empty() || InvisibleAllowed(env, allowOffscreen)) return true;
    error = NoDisplayMessage(env);
    return false;
}

bool DisplayCheck::AcceptDriver(std::string_view driver, const DisplayEnvironment& env, bool allowOffscreen,
                                std::string& error) {
    if (!IsInvisibleDriver(driver) || InvisibleAllowed(env, allowOffscreen)) return true;
    error = NoDisplayMessage(env, driver);
    return false;
}

}  // namespace engine
