// The thumb controls' places.
#include "scenes/thumb_controls_sheet.h"

#include "game/state/object_names.h"

namespace on = object_names;

namespace scenes {

// Builds the table once, on the first call, and hands out references into it, so a place found by
// ThumbPlace's scan by name stays valid without a copy.
const std::vector<ThumbControlPlace>& ThumbControlPlaces() {
    // Lower right: negative x offsets go left, positive y up, so JUMP at (-90, 400) stands above
    // FIRE at (-90, 90).
    const engine::Vector2 corner{1, 0};
    static const std::vector<ThumbControlPlace> places = {
        {.name = on::MoveStick, .label = "MOVE", .at = Placement::At({0, 0}, {70, 70}, {320, 320})},
        {.name = on::FirePressed, .label = "FIRE", .at = Placement::At(corner, {-90, 90}, {270, 270})},
        {.name = on::ZoomPressed, .label = "ZOOM", .at = Placement::At(corner, {-400, 80}, {180, 180})},
        {.name = on::JumpPressed, .label = "JUMP", .at = Placement::At(corner, {-90, 400}, {170, 170})},
        {.name = on::RunPressed, .label = "RUN", .at = Placement::At(corner, {-310, 400}, {160, 160})},
        {.name = on::GunChangePressed, .label = "GUN", .at = Placement::At(corner, {-610, 90}, {150, 150})},
        {.name = on::Reload0, .label = "RELOAD", .at = Placement::At(corner, {-90, 610}, {150, 150})},
    };
    return places;
}

const Placement& ThumbPlace(std::string_view name) {
    for (const ThumbControlPlace& p : ThumbControlPlaces())
        if (p.name == name) return p.at;
    // An unknown name gets the stick's place only while MoveStick stays the first entry.
    return ThumbControlPlaces().front().at;
}

}  // namespace scenes
