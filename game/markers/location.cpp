// Building and removing a place's markers, its timers, and the list of live places.
#include "game/markers/location.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/markers/location_tracking_system.h"
#include "game/markers/marker_layers.h"
#include "game/markers/off_screen_display.h"
#include "game/markers/on_screen_display.h"
#include "game/state/object_names.h"

namespace markers {
namespace {

// Built on the first call, so static initialisation elsewhere cannot reach the list before it
// exists. A place stays in it from Awake to OnDestroy, through any disabling, so readers such as
// LocationManager test for enabled places themselves.
std::vector<Location*>& Registry() {
    static std::vector<Location*> places;
    return places;
}

// `what` must end with its own ": ", because the format puts the place's name straight after it.
void WarnUnset(bool unset, const char* what, const std::string& place) {
    if (unset) engine::Log::Warning("{}{}. This is not essential but may not be desired.", what, place);
}

// A marker from `templ` below the manager, named after the place, initialised for it.
template <typename Display>
engine::GameObject* MakeMarker(const engine::Template& templ, engine::GameObject* manager,
                               LocationTrackingSystem& system, Location& place, const std::string& layer) {
    engine::GameObject* marker = engine::Instantiate(templ, &manager->transform());
    if (!marker) return nullptr;
    // Renamed before the loop below, which builds each part's name from the marker's new one.
    marker->name = object_names::MarkerOf(marker->name, place.gameObject().name);
    // Its parts take the marker's name before theirs ("OnScreenDisplay - Rifleman > Text1"), so
    // that scripts can tell one place's line from another's.
    for (engine::Transform* part : marker->transform().children())
        part->gameObject().name = object_names::MarkerPart(marker->name, part->gameObject().name);
    // A marker without the component is still returned, so Init lists it and DoDestroy can remove
    // it later.
    if (auto* display = marker->GetComponent<Display>())
        display->Init(place, system);
    else
        engine::Log::Error("LOCATION MANAGER: the marker template '{}' has no display component",
                           templ.name());
    Location::SetLayerOnAll(marker, layer);
    return marker;
}

}  // namespace

// This is the live list, not a copy. A place that wakes or is destroyed during a loop over it
// invalidates the loop, so LocationManager copies it before doing work that could cause either.
const std::vector<Location*>& Location::allLocations() {
    return Registry();
}

void Location::Awake() {
    Registry().push_back(this);
}

// The markers go first, while the place can still reach its lists. std::remove keeps the others in
// waking order.
void Location::OnDestroy() {
    DoDestroy();
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Location::OnDisable() {
    DoDestroy();
}

// Timers run on past zero: WriteLine takes a value below zero as the end of the countdown.
void Location::Update() {
    const float dt = engine::Time::deltaTime;
    if (Display_1_Type == DisplayTypeEnum::Timer) Display_1_Timer -= dt;
    if (Display_2_Type == DisplayTypeEnum::Timer) Display_2_Timer -= dt;
}

// Runs once per tracking system and only adds markers, so a rebuild has to call DoDestroy first or
// the old pair would stay beside the new one. The warnings come before the null checks and stop
// nothing; a system may also lack either template and get just the other marker.
void Location::Init(engine::GameObject* manager, engine::GameObject* trackingSystem,
                    const std::string& layer) {
    const std::string& place = gameObject().name;
    WarnUnset(!DisplayIcon.valid(), "Display Icon has not been assigned on Location: ", place);
    WarnUnset(Display_1_Text.empty(), "Display 1 Text has not been assigned on Location: ", place);
    WarnUnset(Display_2_Text.empty(), "Display 2 Text has not been assigned on Location: ", place);
    WarnUnset(!Minimap_Display_Icon.valid(),
              "Minimap Display Icon has not been assigned on Location: ", place);
    if (!manager || !trackingSystem) return;
    auto* system = trackingSystem->GetComponent<LocationTrackingSystem>();
    if (!system) return;
    if (system->OnScreenDisplayPrefab.valid())
        if (engine::GameObject* m =
                MakeMarker<OnScreenDisplay>(system->OnScreenDisplayPrefab, manager, *system, *this, layer)) {
            // The list keeps one marker per system, while this reference holds the latest: after
            // two systems, the second's.
            thisOnScreenDisplay = m;
            thisOnScreenDisplayList.push_back(m);
        }
    if (system->OffScreenDisplayPrefab.valid())
        if (engine::GameObject* m = MakeMarker<OffScreenDisplay>(system->OffScreenDisplayPrefab, manager,
                                                                 *system, *this, layer)) {
            thisOffScreenDisplay = m;
            thisOffScreenDisplayList.push_back(m);
        }
}

// A layer name that is not found gives a negative index and leaves the object and its children as
// they were.
void Location::SetLayerOnAll(engine::GameObject* obj, const std::string& layer) {
    const int index = MarkerLayers::NameToLayer(layer);
    if (!obj || index < 0) return;
    obj->SetLayer(index);
    for (engine::Transform* child : obj->transform().children()) SetLayerOnAll(&child->gameObject(), layer);
}

// Calling it again is harmless: the lists are empty by then. OnDisable, OnDestroy and the
// manager's rebuild can therefore each call it without knowing about the others.
void Location::DoDestroy() {
    for (auto* list : {&thisOffScreenDisplayList, &thisOnScreenDisplayList}) {
        for (const engine::Ref<engine::GameObject>& marker : *list)
            if (engine::GameObject* g = marker.get()) {
                // Out of the drawing at once; the object itself goes at the end of the frame.
                g->SetActive(false);
                engine::Destroy(g);
            }
        list->clear();
    }
    thisOnScreenDisplay = nullptr;
    thisOffScreenDisplay = nullptr;
}

// The source found is kept and reused while it exists, even if a component earlier in the search
// order is added later. With no source, the search runs again on each call and `out` is left
// untouched.
bool Location::TrackedBounds(engine::Bounds& out) const {
    if (engine::Behaviour* source = boundsSource_.get()) {
        // The reference is held as a plain Behaviour, so the flag alone decides which cast is
        // valid; it must change together with boundsSource_.
        out = boundsIsCollider_ ? static_cast<engine::Collider*>(source)->bounds()
                                : static_cast<engine::Renderer*>(source)->bounds();
        return true;
    }
    // Reset before searching, since the renderer branches do not set it. Otherwise a renderer
    // found after a lost collider would be cast to Collider.
    boundsIsCollider_ = false;
    if (auto* r = GetComponent<engine::Renderer>()) {
        boundsSource_ = r;
        out = r->bounds();
        return true;
    }
    if (auto* c = GetComponent<engine::Collider>()) {
        boundsSource_ = c;
        boundsIsCollider_ = true;
        out = c->bounds();
        return true;
    }
    // Tried last, so a collider on the root wins over a renderer on a child.
    if (auto* r = gameObject().GetComponentInChildren<engine::Renderer>()) {
        boundsSource_ = r;
        out = r->bounds();
        return true;
    }
    if (!noBoundsSaid_)
        engine::Log::Error(
            "LOCATION MANAGER: {} must have a render or collider attached to use the location tracker.",
            gameObject().name);
    noBoundsSaid_ = true;
    return false;
}

}  // namespace markers
