// The table of marker layer names.
#include "game/markers/marker_layers.h"

namespace markers {

// Matches the whole name exactly and adds its index to the first layer, so "LocationMarkers3"
// gives 24 + 2 = 26.
int MarkerLayers::NameToLayer(std::string_view name) {
    constexpr std::string_view kNames[] = {"LocationMarkers1", "LocationMarkers2", "LocationMarkers3",
                                           "LocationMarkers4"};
    constexpr int kFirstLayer = 24;
    for (int i = 0; i < 4; ++i)
        if (kNames[i] == name) return kFirstLayer + i;
    return -1;
}

}  // namespace markers
