// The level step that puts the tracked-place markers into a level: the marker
// layer with its LocationManager at the bottom of the HUD, a tracking system on
// the player's camera with the on-screen and off-screen marker templates and
// the corner minimap, the finder that tracks enemies and pickups as they come,
// and the level's objective places. Every level scene calls it once after its
// HUD is made; beacons (a helicopter's arrival) go in with AddArrivalBeacon.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/markers/marker_templates.h"
#include "game/markers/place_look.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace markers {

class LocationManager;
class LocationTrackingSystem;
class MinimapDisplay;
class TrackedPlaceFinder;

/// A place the level's objective is about (a mission's target area).
struct ObjectivePlace {
    engine::Vector3 position{0, 0, 0};
    std::string text;  ///< the marker's line, e.g. "RESCUE POINT"
};

/// What the markers step needs.
struct MarkersStepSheet {
    engine::RectTransform* hudLayer = nullptr;  ///< HudHandles::root: markers draw under the HUD's widgets
    engine::Camera* camera = nullptr;           ///< the player's camera (fps::PlayerRig::camera)
    MarkerTemplateDef templates;
    PlaceLooks looks;
    std::vector<ObjectivePlace> objectives;
    std::vector<std::string> layerNames{"LocationMarkers1"};
};

/// What the markers step made; parts it could not make stay null (logged).
struct LevelMarkers {
    LocationManager* manager = nullptr;
    LocationTrackingSystem* system = nullptr;
    TrackedPlaceFinder* finder = nullptr;
    std::vector<engine::GameObject*> objectives;
};

class MarkerSteps {
  public:
    static LevelMarkers AddMarkers(const MarkersStepSheet& sheet);
    /// A place at `position` below `parent` (tracked while `parent` is active) that counts down
    /// `seconds` from its first frame and then leaves the screen: where a helicopter comes in.
    static engine::GameObject* AddArrivalBeacon(engine::Transform* parent, const engine::Vector3& position,
                                                float seconds, const PlaceLook& look);
    /// A tracked place with no model of its own (a beacon, an objective): a point in view.
    static engine::GameObject* AddPlace(const char* name, engine::Transform* parent,
                                        const engine::Vector3& position, const PlaceLook& look);
};

}  // namespace markers
