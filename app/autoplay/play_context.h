// What the bot remembers between screens: the level and mode it chose, so the
// level's outcome line can name them, and the lines it prints.
#pragma once

#include <functional>
#include <string>

namespace ridgefire {

struct PlayContext {
    int level = 0;               ///< the level chosen on level selection, 1-based; 0 before
    std::string mode = "classic";  ///< the mode chosen, lower case ("classic", "challenge", "space")
    /// Prints one progress line (no newline).
    std::function<void(const std::string&)> say;
    float thinkSeconds = 0.3f;  ///< the pause after each tap
};

}  // namespace ridgefire
