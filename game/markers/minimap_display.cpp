// The minimap's layout each frame and the placing of its icons.
#include "game/markers/minimap_display.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/markers/camera_view.h"
#include "game/markers/location.h"
#include "game/markers/marker_layers.h"
#include "game/state/object_names.h"

namespace markers {
namespace {

// Lays the map out afresh each frame and turns each tracked place's offset from the camera into an
// icon rectangle. Start corrects the map's corner once; Update then sets the square, drops lost
// places, fetches or makes an icon for each place left and positions it through IconRect.
// Tracked_Locations and Minimap_Markers run in parallel, entry i of one belonging to entry i of
// the other, and adding or removing must keep that pairing. PlaceRect pins anchors and pivot to
// the lower left, so the rectangles share one origin.
void PlaceRect(engine::Image* image, const engine::Rect& r) {
    auto* rt = image ? dynamic_cast<engine::RectTransform*>(&image->transform()) : nullptr;
    if (!rt) return;
    rt->SetAnchorsAndPivot({0, 0}, {0, 0}, {0, 0});
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.width, r.height};
}

// A layer of -1, from an unknown name, leaves the object on the layer it has.
void SetLayer(engine::Image* image, int layer) {
    if (image && layer >= 0) image->gameObject().SetLayer(layer);
}

}  // namespace

// A place listed twice would get two icons. Appending at the end leaves the existing indices, and
// so their icons, in step.
void MinimapDisplay::AddTrackedLocation(Location* place) {
    for (const auto& t : Tracked_Locations)
        if (t.get() == place) return;
    Tracked_Locations.emplace_back(place);
}

void MinimapDisplay::Start() {
    InitialYScale = Minimap_Scale;
    if (const engine::Camera* camera = Tracking_Camera.get()) {
        const float h = camera->rect.height;
        // Fits the corner to a camera that covers only part of the screen's height: at height 0.5,
        // y goes from 475 to 237.5 - 75 = 162.5. At full height it stays as it was.
        Minimap_Position = {Minimap_Position.x, Minimap_Position.y * h - Minimap_Scale * (1 - h)};
    }
    const int layer = MarkerLayers::NameToLayer(Minimap_Layer);
    if (layer >= 0) gameObject().SetLayer(layer);
    SetLayer(Minimap_Background.get(), layer);
    SetLayer(Minimap_Trim.get(), layer);
    SetLayer(Player_Display_Icon.get(), layer);
    gameObject().name = object_names::Minimap_Display;
}

// Rectangles are placed by their lower-left corner, so half of a 10-unit icon is taken off: the
// defaults give (80, 545) for a map whose middle is (85, 550). It reads ScaledYPosition, which
// Update must have set first.
engine::Vector2 MinimapDisplay::Centre() const {
    return {Minimap_Position.x + Minimap_Scale * 0.5f - 5, ScaledYPosition + Minimap_Scale * 0.5f - 5};
}

void MinimapDisplay::DropLostPlaces() {
    for (size_t i = 0; i < Tracked_Locations.size();) {
        if (Tracked_Locations[i]) {
            ++i;
            continue;
        }
        // A place added since the last update has no icon yet, so the marker list can be the
        // shorter one. After the erase i stays put, because the next entry has moved into its
        // slot.
        if (i < Minimap_Markers.size()) {
            if (engine::Image* icon = Minimap_Markers[i].get()) engine::Destroy(&icon->gameObject());
            Minimap_Markers.erase(Minimap_Markers.begin() + static_cast<std::ptrdiff_t>(i));
        }
        Tracked_Locations.erase(Tracked_Locations.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// A new icon is appended, so it lands at index i only if the indices are asked for in rising order
// without gaps, as Update does.
engine::Image* MinimapDisplay::IconFor(size_t i) {
    if (i < Minimap_Markers.size()) return Minimap_Markers[i].get();
    engine::GameObject* made = engine::Instantiate(Minimap_Location, &transform());
    engine::Image* icon = made ? made->GetComponent<engine::Image>() : nullptr;
    if (made) {
        // Named after its place too, so that scripts can follow one place's icon.
        const Location* place = Tracked_Locations[i].get();
        made->name = place ? object_names::MinimapMarker(place->gameObject().name) : "Minimap_Marker";
        const int layer = MarkerLayers::NameToLayer(Minimap_Layer);
        if (layer >= 0) made->SetLayer(layer);
        // Under the frame and the player icon, which come later in the drawing order.
        made->transform().SetSiblingIndex(Minimap_Trim ? Minimap_Trim->transform().GetSiblingIndex() : 0);
    }
    // Stored even when null: this keeps the two lists in step and stops a failed icon from being
    // made again every frame.
    Minimap_Markers.emplace_back(icon);
    return icon;
}

void MinimapDisplay::Update() {
    // Keeps the top edge fixed when the scale changes: growing from 150 to 200 moves y from 475 to
    // 425, and the top stays at 625.
    ScaledYPosition = Minimap_Position.y - (Minimap_Scale - InitialYScale);
    const engine::Rect square{Minimap_Position.x, ScaledYPosition, Minimap_Scale, Minimap_Scale};
    PlaceRect(Minimap_Background.get(), square);
    PlaceRect(Minimap_Trim.get(), square);
    // Has to come before the loop, which uses each place without a null check.
    DropLostPlaces();
    for (size_t i = 0; i < Tracked_Locations.size(); ++i) {
        Location* place = Tracked_Locations[i].get();
        engine::Image* icon = IconFor(i);
        if (!icon) continue;
        // A place no longer tracked (a dead enemy's) leaves the map with its markers.
        const bool live = place->isActiveAndEnabled();
        if (icon->gameObject().activeSelf() != live) icon->gameObject().SetActive(live);
        if (!live) continue;
        icon->color = place->IconColour;
        icon->sprite = place->Minimap_Display_Icon;
        if (DisplayMode == DisplayModeEnum::XY_Axis_For_2D)
            Position_Minimap_Markers_XY(*place, *icon);
        else if (DisplayMode == DisplayModeEnum::XZ_Axis_For_3D)
            Position_Minimap_Markers_XZ(*place, *icon);
    }
    Update_Rotation_Position();
}

void MinimapDisplay::Update_Rotation_Position() {
    const engine::Vector2 c = Centre();
    PlaceRect(Player_Display_Icon.get(), {c.x, c.y, 10, 15});
}

// The offset points from the place to the camera, so it is compared with the reversed view
// direction: angle 0 means straight ahead, and adding 90 degrees draws that upwards. Looking along
// (0, 1), a place 20 m to the right has offset (-20, 0), so a = 90, s = -1 and theta = 0, which
// puts the icon 20 units right of the centre at a distance scale of 1.
engine::Rect MinimapDisplay::IconRect(engine::Vector2 d, engine::Vector2 f) const {
    const float g = glm::length(d);
    const engine::Vector2 right{f.y, -f.x};
    float a = 0;
    const float dl = glm::length(d), fl = glm::length(f);
    // Very short vectors, such as the flat part of a straight-down view, cannot be normalised and
    // leave the angle at 0. The clamp stops rounding from pushing the cosine past 1, where acos
    // gives NaN.
    if (dl > 1e-6f && fl > 1e-6f)
        a = std::acos(engine::math::Clamp(glm::dot(d / dl, -f / fl), -1.0f, 1.0f)) * 57.29578f;
    const float s = glm::dot(d, right) >= 0 ? 1.0f : -1.0f;
    const engine::Vector2 c = Centre();
    float r = std::fabs(g) * Distance_Scale;
    // On a 150 map, anything beyond 63.75 units snaps out to the rim at 67.5.
    if (Show_OffScreen_On_Edge && r > Minimap_Scale * 0.425f) r = Minimap_Scale * 0.45f;
    const float theta = (a * s + 90) * 0.01745329238474369f;
    const engine::Vector2 p{c.x + r * std::cos(theta), c.y + r * std::sin(theta)};
    // Icons keep their full 10 units up to half the map's half-width, then shrink: at the rim, 1.5
    // - 0.9 gives a size of 6.
    float size = 10 * engine::math::Clamp(1.5f - r / (Minimap_Scale * 0.5f), 0.25f, 1);
    // Far icons are hidden by zero size, not by deactivating them, since Update sets the active
    // state from the place alone.
    if (!Show_OffScreen_On_Edge && std::fabs(g) * Distance_Scale >= Minimap_Scale * 0.475f) size = 0;
    return {p.x, p.y, size, size};
}

void MinimapDisplay::Position_Minimap_Markers_XZ(const Location& place, engine::Image& icon) {
    const engine::Camera* camera = Tracking_Camera.get();
    if (!camera) return;
    const CameraView& view = CameraView::Of(*camera);
    const engine::Vector3 d = view.position - place.transform().position();
    const engine::Vector3 f = view.forward;
    // Height is left out, so a place directly above the camera sits at the centre.
    PlaceRect(&icon, IconRect({d.x, d.z}, {f.x, f.z}));
}

void MinimapDisplay::Position_Minimap_Markers_XY(const Location& place, engine::Image& icon) {
    const engine::Camera* camera = Tracking_Camera.get();
    if (!camera) return;
    const CameraView& view = CameraView::Of(*camera);
    const engine::Vector3 d = view.position - place.transform().position();
    const engine::Vector3 f = view.forward;
    // Only the offset switches to y; the view direction still comes from x and z, so for a camera
    // looking along +z a higher place is drawn further up.
    PlaceRect(&icon, IconRect({d.x, d.y}, {f.x, f.z}));
}

}  // namespace markers
