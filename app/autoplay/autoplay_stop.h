// When an autoplay run stops: never (it keeps playing), at the first level
// completed, at the first level failed, or once a number of levels have ended.
// `--until` on the command line is parsed into one of these.
#pragma once

#include <optional>
#include <string>

namespace ridgefire {

struct AutoplayStop {
    enum class Kind { Never, LevelComplete, LevelFailed, Levels };
    Kind kind = Kind::Never;
    int levels = 0;  ///< Levels only: this many level outcomes (complete, failed or given up), 1 or more

    /// "level-complete", "level-failed" or "levels=N" (N ≥ 1); nothing for anything else.
    static std::optional<AutoplayStop> Parse(const std::string& text);
};

}  // namespace ridgefire
