// The camera side of the marker system: the camera the markers are worked out
// for, the templates of its on-screen and off-screen markers, and its corner
// minimap. It sits on the player's camera object; the LocationManager builds
// its markers.
#pragma once

#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace markers {

class LocationTrackingSystem : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> SystemCamera;  ///< found on this object at creation
    // Designer-set.
    engine::Template OnScreenDisplayPrefab;   ///< root carries an OnScreenDisplay
    engine::Template OffScreenDisplayPrefab;  ///< root carries an OffScreenDisplay
    bool Display_Minimap = true;
    engine::Template Minimap_Prefab;  ///< root carries a MinimapDisplay
    // Runtime.
    engine::Ref<engine::GameObject> Minimap_GameObject;

    LocationTrackingSystem() = default;
    /// With its templates set before it wakes (AddComponent on a live camera wakes it at once).
    LocationTrackingSystem(engine::Template onScreen, engine::Template offScreen, engine::Template minimap)
        : OnScreenDisplayPrefab(std::move(onScreen)),
          OffScreenDisplayPrefab(std::move(offScreen)),
          Display_Minimap(minimap.valid()),
          Minimap_Prefab(std::move(minimap)) {}

    /// Finds the camera, checks the templates, makes the minimap (errors are logged).
    void Awake() override;
    /// The camera was found: the manager may build for this system.
    bool ready() const { return SystemCamera.get() != nullptr; }
};

}  // namespace markers
