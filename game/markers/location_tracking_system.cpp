// Setting up a tracking system on its camera.
#include "game/markers/location_tracking_system.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace markers {

// Takes the camera from its own object first and stops if there is none, so ready() stays false
// and no minimap is made. A missing marker template, by contrast, is logged and setup carries on
// to the minimap.
void LocationTrackingSystem::Awake() {
    SystemCamera = GetComponent<engine::Camera>();
    if (!SystemCamera) {
        engine::Log::Error(
            "LOCATION MANAGER: Please give {} a camera component to use the Location Tracking Asset.",
            name());
        return;
    }
    if (!OnScreenDisplayPrefab.valid())
        engine::Log::Error("LOCATION MANAGER: On Screen Display Prefab has not been set on: {}", name());
    if (!OffScreenDisplayPrefab.valid())
        engine::Log::Error("LOCATION MANAGER: Off Screen Display Prefab has not been set on: {}", name());
    if (!Display_Minimap) return;
    if (!Minimap_Prefab.valid()) {
        engine::Log::Error("LOCATION MANAGER: Mini Map Display Prefab has not been set on: {}", name());
        return;
    }
    // No parent is passed here: the minimap template's own builder puts the map under its layer.
    Minimap_GameObject = engine::Instantiate(Minimap_Prefab);
}

}  // namespace markers
