// The rendering layers kept for tracked-place markers, one per tracking system,
// by name: the level scenes name them in their LocationManager, and the
// manager checks each name against this table before it builds anything.
#pragma once

#include <string_view>

namespace markers {

class MarkerLayers {
  public:
    /// The layer (24..27) of a marker layer name, or -1 when the game has no such layer.
    static int NameToLayer(std::string_view name);
};

}  // namespace markers
