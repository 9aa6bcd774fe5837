// Minutes and seconds as the game's clocks print them, two digits each: the
// survival countdown ("00:20") and the missions' play time ("01 : 40"). Each
// clock rounds its own way to whole seconds first; splitting those into
// minutes and the seconds left over can never print a 60.
#pragma once

#include <string>
#include <string_view>

class ClockText {
  public:
    /// `wholeSeconds` as two-digit minutes and the seconds left over, joined by `separator`.
    static std::string MinutesSeconds(long wholeSeconds, std::string_view separator);
};
