// Parsing the stop condition of an autoplay run.
#include "app/autoplay/autoplay_stop.h"

#include <charconv>

namespace ridgefire {

// Two fixed words are matched whole; otherwise the text after the prefix must be a count that fits
// an int, so levels=3 gives 3 while levels=0 and levels=3x give nothing.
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
    const std::string prefix = "levels=";
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    const char* begin = text.data() + prefix.size();
    const char* end = text.data() + text.size();
    int n = 0;
    auto [ptr, ec] = std::from_chars(begin, end, n);
    // A number followed by other text leaves ptr short of end.
    if (ec != std::errc() || ptr != end || begin == end || n < 1) return std::nullopt;
    stop.kind = Kind::Levels;
    stop.levels = n;
    return stop;
}

}  // namespace ridgefire
