// Script frames in the window.
#include "app/window_script_display.h"

#include "engine/core/engine.h"
#include "engine/core/printable_text.h"
#include "engine/desktop/desktop_platform.h"

namespace ridgefire {

// Handles the window's events before the engine frame and presents after it, so a step sees fresh
// input; once PumpEvents returns false, nothing more is run or shown and the caller gets false.
bool WindowScriptDisplay::Frame(float seconds) {
    if (!platform_.PumpEvents()) return false;
    engine_.Frame(seconds);
    platform_.Present();
    return true;
}

bool WindowScriptDisplay::Screenshot(const std::string& path, std::string& why) {
    if (platform_.SaveScreenshot(path)) return true;
    why = "could not write the picture " + engine::PrintableText(path) + " (the log says why)";
    return false;
}

}  // namespace ridgefire
