// The blinking switch of a tracked place.
#include "game/markers/toggle_location_marker.h"

#include "engine/core/time.h"
#include "game/markers/location.h"

namespace markers {

void ToggleLocationMarker::Update() {
    time += engine::Time::deltaTime;
    if (time <= ToggleTimer) return;
    if (Location* place = LocationScript.get()) place->SetEnabled(!place->enabled());
    time = 0;
}

}  // namespace markers
