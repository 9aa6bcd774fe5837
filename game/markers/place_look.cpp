// Copying a look onto a tracked place.
#include "game/markers/place_look.h"

namespace markers {

// Spreads one look over a place's separate fields: icon and pointer share a colour, and both lines
// share the text colour, units and timer.
void PlaceLook::ApplyTo(Location& place) const {
    place.DisplayIcon = icon;
    place.Minimap_Display_Icon = minimapIcon;
    place.PointerArrowIcon = arrow;
    place.IconColour = colour;
    place.PointerColour = colour;
    place.Text_1_Colour = textColour;
    place.Text_2_Colour = textColour;
    place.Display_1_Type = line1;
    place.Display_1_Text = text1;
    place.Distance_1_Units = units;
    place.Display_1_Timer = timer;
    place.Display_2_Type = line2;
    place.Display_2_Text = text2;
    place.Distance_2_Units = units;
    place.Display_2_Timer = timer;
    place.DisplayStyle = style;
    // DisplayOffScreen is not written here, so the place keeps its own setting whatever the look
    // says.
    place.DisplayOnScreen = onScreen;
    place.PulsingAnimation = pulse;
    place.PulsingSpeed = pulseSpeed;
    place.FadeOverDistance = fade;
    place.MaxFadeDistance = maxFadeDistance;
    place.FadeDistances = fadeKeys;
}

}  // namespace markers
