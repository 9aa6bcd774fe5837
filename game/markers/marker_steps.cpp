// Assembling the markers of a level.
#include "game/markers/marker_steps.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/draw_batch.h"
#include "engine/ui/rect_transform.h"
#include "game/markers/label_spacer.h"
#include "game/markers/location.h"
#include "game/markers/location_manager.h"
#include "game/markers/location_tracking_system.h"
#include "game/markers/tracked_place_finder.h"
#include "game/state/object_names.h"

namespace markers {

engine::GameObject* MarkerSteps::AddPlace(const char* name, engine::Transform* parent,
                                          const engine::Vector3& position, const PlaceLook& look) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->transform().SetPosition(position);
    // An empty renderer: nothing drawn, and the in-view test sees the point. (Its empty filter
    // saves the renderer looking for one each time it is asked for its box.)
    g->AddComponent<engine::MeshFilter>();
    g->AddComponent<engine::MeshRenderer>();
    look.ApplyTo(*g->AddComponent<Location>());
    return g;
}

engine::GameObject* MarkerSteps::AddArrivalBeacon(engine::Transform* parent, const engine::Vector3& position,
                                                  float seconds, const PlaceLook& look) {
    PlaceLook timed = look;
    timed.timer = seconds;
    return AddPlace(object_names::HelicopterArrival, parent, position, timed);
}

LevelMarkers MarkerSteps::AddMarkers(const MarkersStepSheet& sheet) {
    LevelMarkers made;
    if (!sheet.hudLayer) {
        engine::Log::Error("LOCATION MANAGER: the level has no HUD layer to draw the markers on");
        return made;
    }
    engine::GameObject* layer =
        engine::GameObject::CreateWith<engine::RectTransform>(object_names::LocationManager, sheet.hudLayer);
    auto* rect = static_cast<engine::RectTransform*>(&layer->transform());
    rect->Stretch();
    rect->SetAsFirstSibling();  // under the HUD's own widgets and every dialog
    layer->AddComponent<engine::DrawBatch>();
    made.manager = layer->AddComponent<LocationManager>();
    made.manager->DisplayLayerNames = sheet.layerNames;
    layer->AddComponent<LabelSpacer>();  // after the markers move each frame: their labels kept apart

    // The minimap is a batch of its own drawn under the markers: a marker held on the screen's
    // left edge passes over the map, and its white lines read well on the map's dark ground.
    engine::GameObject* mapLayer =
        engine::GameObject::CreateWith<engine::RectTransform>(object_names::MinimapLayer, sheet.hudLayer);
    static_cast<engine::RectTransform*>(&mapLayer->transform())->Stretch();
    mapLayer->transform().SetAsFirstSibling();
    mapLayer->AddComponent<engine::DrawBatch>();

    made.finder = layer->AddComponent<TrackedPlaceFinder>();
    made.finder->looks = sheet.looks;
    made.finder->manager = made.manager;

    for (const ObjectivePlace& o : sheet.objectives) {
        PlaceLook look = sheet.looks.objective;
        look.text1 = o.text;
        made.objectives.push_back(AddPlace("ObjectivePlace", nullptr, o.position, look));
    }

    if (!sheet.camera) {
        engine::Log::Error("LOCATION MANAGER: the level has no player camera to track places for");
        return made;
    }
    made.system = sheet.camera->gameObject().AddComponent<LocationTrackingSystem>(
        MarkerTemplates::OnScreen(sheet.templates), MarkerTemplates::OffScreen(sheet.templates),
        MarkerTemplates::Minimap(sheet.templates, &mapLayer->transform()));
    made.finder->system = made.system;
    return made;
}

}  // namespace markers
