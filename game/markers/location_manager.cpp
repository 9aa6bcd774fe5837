// The marker build: layer checks, the camera's layer mask, each place's markers
// and the minimap's list; and the rebuild when the enabled places change.
#include "game/markers/location_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/markers/location.h"
#include "game/markers/location_tracking_system.h"
#include "game/markers/marker_layers.h"
#include "game/markers/minimap_display.h"

namespace markers {

void LocationManager::Awake() {
    LocationSystems.clear();
}

int LocationManager::CountEnabledLocations() {
    int n = 0;
    for (const Location* l : Location::allLocations()) n += l->isActiveAndEnabled() ? 1 : 0;
    return n;
}

void LocationManager::Init(LocationTrackingSystem* LocationSystem) {
    if (!LocationSystem) return;
    const bool known = std::any_of(LocationSystems.begin(), LocationSystems.end(),
                                   [&](const auto& s) { return s.get() == LocationSystem; });
    if (!known) LocationSystems.emplace_back(LocationSystem);

    if (DisplayLayerNames.empty()) {
        engine::Log::Error("LOCATION MANAGER: No Layers have been found please assign some layers to: {}",
                           gameObject().name);
        return;
    }
    bool missing = false;
    for (const std::string& layer : DisplayLayerNames)
        if (MarkerLayers::NameToLayer(layer) < 0) {
            engine::Log::Error("LOCATION MANAGER: Layer:  '{}' not found please add to layer settings.",
                               layer);
            missing = true;
        }
    if (DisplayLayerNames.size() < LocationSystems.size()) {
        engine::Log::Error(
            "LOCATION MANAGER: Not enough layers have been defined to support this many Location systems: "
            "{}.",
            LocationSystems.size());
        return;
    }
    if (missing) return;
    if (!LocationSystem->ready()) return;  // its camera is missing: logged when it was made

    LayerAssignment += 1;
    const std::string& layer = DisplayLayerNames[static_cast<size_t>(LayerAssignment - 1)];
    engine::Camera* camera = LocationSystem->SystemCamera.get();
    for (const std::string& name : DisplayLayerNames)
        camera->cullingMask &= ~(1u << MarkerLayers::NameToLayer(name));
    camera->cullingMask |= 1u << MarkerLayers::NameToLayer(layer);

    // A copy: building markers may wake components, and nothing may change the list under us.
    std::vector<engine::Ref<Location>> places;
    for (Location* l : Location::allLocations())
        if (l->gameObject().activeInHierarchy()) places.emplace_back(l);

    MinimapDisplay* minimap = nullptr;
    if (LocationSystem->Display_Minimap)
        if (engine::GameObject* m = LocationSystem->Minimap_GameObject.get()) {
            minimap = m->GetComponent<MinimapDisplay>();
            Minimap = minimap;
            if (minimap) {
                minimap->Tracking_Camera = camera;
                minimap->Minimap_Layer = layer;
            }
        }

    int count = 0;
    for (const engine::Ref<Location>& ref : places) {
        Location* place = ref.get();
        if (!place || !place->enabled()) continue;
        place->Init(&gameObject(), &LocationSystem->gameObject(), layer);
        if (minimap) minimap->AddTrackedLocation(place);
        ++count;
    }
    NumberOfActiveLocations = count;
}

void LocationManager::Update() {
    if (!Realtime_Updates) return;
    const int enabled = CountEnabledLocations();
    if (enabled == NumberOfActiveLocations) return;
    engine::Log::Info("LOCATION MANAGER: rebuilding the markers: {} places tracked, {} before", enabled,
                      NumberOfActiveLocations);
    Rebuild();
}

void LocationManager::Rebuild() {
    ++rebuilds_;
    for (Location* l : std::vector<Location*>(Location::allLocations())) l->DoDestroy();
    LayerAssignment = 0;
    NumberOfActiveLocations = 0;
    const std::vector<engine::Ref<LocationTrackingSystem>> systems = LocationSystems;
    for (const auto& s : systems)
        if (LocationTrackingSystem* system = s.get()) Init(system);
    // The count of this build even when a system could not be built (its error is logged
    // once), so that a faulty set-up does not rebuild and log again every frame.
    NumberOfActiveLocations = CountEnabledLocations();
}

}  // namespace markers
