// When an autoplay run stops: never (it keeps playing), at the first level
// completed, at the first level failed, once a number of levels have ended, or
// once a number of survival waves have been completed.
// `--until` on the command line is parsed into one of these.
#pragma once

#include <optional>
#include <string>

namespace ridgefire {

/// The waves of a survival run.
inline constexpr int kSurvivalWaves = 21;

struct AutoplayStop {
    enum class Kind { Never, LevelComplete, LevelFailed, Levels, Waves };
    Kind kind = Kind::Never;
    int levels = 0;  ///< Levels only: this many level outcomes (complete, failed or given up), 1 or more
    int waves = 0;   ///< Waves only: this many survival waves completed, 1 to 21

    /// "level-complete", "level-failed", "levels=N" (N ≥ 1) or "waves=N" (1 ≤ N ≤ 21);
    /// nothing for anything else.
    static std::optional<AutoplayStop> Parse(const std::string& text);
};

}  // namespace ridgefire
