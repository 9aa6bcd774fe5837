// Two-digit minutes and seconds.
#include "game/level/clock_text.h"

#include <fmt/format.h>

// Minutes are not wrapped into hours: 3725 seconds gives minutes 62 and seconds 05.
std::string ClockText::MinutesSeconds(long wholeSeconds, std::string_view separator) {
    return fmt::format("{:02}{}{:02}", wholeSeconds / 60, separator, wholeSeconds % 60);
}
