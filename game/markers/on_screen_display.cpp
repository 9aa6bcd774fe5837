// The on-screen marker's frame: shown exactly while its place is in view.
#include "game/markers/on_screen_display.h"

#include "game/markers/location.h"

namespace markers {

// Each frame Update refreshes the look, moves the marker to the place's projected position and
// shows it only if that position is on screen.
void OnScreenDisplay::UpdateDisplayInfo() {
    LocationTrackingDisplay::UpdateDisplayInfo();
    ApplyToElements(Secondary_Text_Display.get());
}

void OnScreenDisplay::Hide(bool enable) {
    ShowParts(enable, Secondary_Text_Display.get());
}

void OnScreenDisplay::Start() {
    UpdateDisplayInfo();
}

void OnScreenDisplay::Update() {
    const Location* place = thisLocation.get();
    // MiniCompass places get no on-screen marker, even with DisplayOnScreen set, since their
    // compass stays up.
    if (!place || !place->DisplayOnScreen || place->DisplayStyle == DisplayStyleEnum::MiniCompass) {
        Hide(false);
        return;
    }
    UpdateDisplayInfo();
    const engine::Vector3 p = GetScreenPosition();
    SetMarkerPosition(p);
    Hide(OnScreen(p));
}

}  // namespace markers
