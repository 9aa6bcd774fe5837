// Parsing the stop condition of an autoplay run.
#include "app/autoplay/autoplay_stop.h"

#include <charconv>
#include <limits>

namespace ridgefire {

// Tries the two fixed words first, then the two counted forms, and sets only the count that
// belongs to the chosen kind; the other stays 0.
std::optional<AutoplayStop> AutoplayStop::Parse(const std::string& text) {
    AutoplayStop stop;
    if (text == "level-complete") {
        stop.kind = Kind::LevelComplete;
        return stop;
    }
    if (text == "level-failed") {
        stop.kind = Kind::LevelFailed;
        return stop;
    }
    // "levels=N" or "waves=N": a whole number after the prefix and nothing else.
    auto count = [&text](const std::string& prefix, int most) -> std::optional<int> {
        if (text.rfind(prefix, 0) != 0) return std::nullopt;
        const char* begin = text.data() + prefix.size();
        const char* end = text.data() + text.size();
        int n = 0;
        auto [ptr, ec] = std::from_chars(begin, end, n);
        // from_chars stops at the first non-digit without an error, so "levels=3x" gives n = 3 and
        // only ptr != end rejects it; a number too big for int is caught by ec.
        if (ec != std::errc() || ptr != end || begin == end || n < 1 || n > most) return std::nullopt;
        return n;
    };
    if (auto n = count("levels=", std::numeric_limits<int>::max())) {
        stop.kind = Kind::Levels;
        stop.levels = *n;
        return stop;
    }
    // With the limit at 21, "waves=22" yields no count and falls through to nullopt.
    if (auto n = count("waves=", kSurvivalWaves)) {
        stop.kind = Kind::Waves;
        stop.waves = *n;
        return stop;
    }
    return std::nullopt;
}

}  // namespace ridgefire
