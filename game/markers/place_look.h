// How one kind of tracked place looks on the markers and the minimap (icon
// shape, colour, lines, off-screen style, fading and pulsing), and the looks
// of every kind a level tracks. The scenes fill them; the finder and the
// level's beacons copy a look onto each place.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image_store.h"
#include "game/markers/location.h"

namespace markers {

struct PlaceLook {
    engine::Sprite icon, minimapIcon, arrow;
    engine::Color colour = engine::Color::White();  ///< icon, arrow and first line
    engine::Color textColour = engine::Color::White();
    DisplayTypeEnum line1 = DisplayTypeEnum::Distance;
    std::string text1;  ///< CustomText of line 1 (and the place's name for the log)
    DisplayTypeEnum line2 = DisplayTypeEnum::None;
    std::string text2;
    std::string units = "m";
    float timer = 0;  ///< seconds, for Timer lines
    DisplayStyleEnum style = DisplayStyleEnum::EdgeOfScreen;
    bool onScreen = true;  ///< false: only off screen and on the minimap
    bool pulse = false;
    float pulseSpeed = 0.6f;
    bool fade = false;
    float maxFadeDistance = 0;
    std::vector<FadeKey> fadeKeys;

    /// Writes this look into the place's designer-set fields.
    void ApplyTo(Location& place) const;
};

/// The looks of every kind of tracked place in a level.
struct PlaceLooks {
    PlaceLook enemy;     ///< soldiers, dogs, animals: anything tagged "Enemy" that is not below
    PlaceLook vehicle;   ///< the armed vehicle
    PlaceLook aircraft;  ///< the helicopter
    PlaceLook pickup;
    PlaceLook objective;
    PlaceLook arrival;  ///< where a called-in helicopter will appear, with its countdown
};

}  // namespace markers
