// The off-screen marker's three placements and its arrow.
#include "game/markers/off_screen_display.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/markers/camera_view.h"
#include "game/markers/location.h"
#include "game/markers/pointer_arrow.h"

namespace markers {
namespace {

// Each frame Update places the marker in screen fractions (centre 0.5, 0.5, y upwards) by the
// place's DisplayStyle, turns the arrow from that position, then sets visibility. EdgeOfScreen
// starts from the projected position; Circular and MiniCompass share one circle formula, fed with
// the direction in camera axes.
constexpr float kCircleScale = 0.75f;  // the circle's radius is half of this, in screen fractions
constexpr float kCompassScale = 0.085f;

// The way to the place in the camera's own axes, x and y only, normalised and halved.
engine::Vector2 HalfDirection(const CameraView& view, const engine::Vector3& place) {
    // Depth is dropped, so a place behind and to the left still gives left, with no mirroring
    // needed.
    const engine::Vector3 local = view.ToLocal(place);
    const engine::Vector2 xy{local.x, local.y};
    const float length = glm::length(xy);
    if (length <= 1e-6f) return {0, 0.5f};  // straight ahead or behind: point up
    return xy / length * 0.5f;
}

}  // namespace

engine::Vector2 OffScreenDisplay::EdgeOfScreenPosition(engine::Vector2 screen, bool behind) {
    const float ax = std::fabs(screen.x - 0.5f), ay = std::fabs(screen.y - 0.5f);
    float cx = engine::math::Clamp(screen.x, 0.1f, 0.9f);
    float cy = engine::math::Clamp(screen.y, 0.15f, 0.85f);
    // The axis further from the centre goes out to the frame: (0.7, 0.6) becomes (0.9, 0.6). A tie
    // moves y, so the exact centre gives (0.5, 0.15).
    if (ax > ay)
        cx = cx > 0.5f ? 0.9f : 0.1f;
    else
        cy = cy > 0.5f ? 0.85f : 0.15f;
    // Perspective projection mirrors points behind the camera. Flipping (0.9, 0.6) to (0.1, 0.4)
    // stays on the frame because opposite limits add up to 1.
    if (behind) {
        cx = 1 - cx;
        cy = 1 - cy;
    }
    return {cx, cy};
}

engine::Vector2 OffScreenDisplay::CircularPosition(engine::Vector2 half, float scale) {
    return {half.x * scale + 0.5f, half.y * scale + 0.5f};
}

float OffScreenDisplay::ArrowRotation(engine::Vector2 marker) {
    const engine::Vector2 w{marker.x - 0.5f, marker.y - 0.5f};
    const float length = glm::length(w);
    if (length <= 1e-6f) return 0;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    const float cosine = engine::math::Clamp(glm::dot(engine::Vector2{0, 1}, w / length), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 57.29578f;
    // acos gives 0 to 180 without a side, so x supplies the sign: (0.9, 0.5) turns 90, (0.1, 0.5)
    // turns -90.
    return w.x < 0 ? -degrees : degrees;
}

void OffScreenDisplay::UpdateDisplayInfo() {
    LocationTrackingDisplay::UpdateDisplayInfo();
    ApplyToElements(Secondary_Text_Display.get());
    if (PointerArrow* arrow = DirectionArrow.get()) {
        arrow->ArrowColor = PointerColour;
        if (const Location* place = thisLocation.get()) arrow->ArrowTexture = place->PointerArrowIcon;
    }
}

// Passing true shows the parts and false hides them, despite the name.
void OffScreenDisplay::Hide(bool enable) {
    if (PointerArrow* arrow = DirectionArrow.get())
        if (arrow->gameObject().activeSelf() != enable) arrow->gameObject().SetActive(enable);
    ShowParts(enable, Secondary_Text_Display.get());
}

void OffScreenDisplay::Start() {
    PointerArrow* arrow = DirectionArrow.get();
    if (!arrow) {
        arrowMissing_ = true;
        engine::Log::Error(
            "LOCATION MANAGER: OffScreen Prefab doesn't have DirectionArrow hooked up in the inspector.");
        return;
    }
    arrow->thisCamera = thisLocationsCamera.get();
    UpdateDisplayInfo();
}

void OffScreenDisplay::PlaceArrow(const engine::Vector3& marker) {
    PointerArrow* arrow = DirectionArrow.get();
    if (!arrow) return;
    arrow->position = {marker.x, marker.y};
    arrow->RotationValue = ArrowRotation({marker.x, marker.y});
}

void OffScreenDisplay::Update() {
    const Location* place = thisLocation.get();
    const engine::Camera* camera = thisLocationsCamera.get();
    if (!place || !camera || !place->DisplayOffScreen) {
        Hide(false);
        return;
    }
    UpdateDisplayInfo();
    const engine::Vector3 s = GetScreenPosition();
    const engine::Vector3 placeAt = place->transform().position();
    const CameraView& view = CameraView::Of(*camera);
    switch (place->DisplayStyle) {
        case DisplayStyleEnum::EdgeOfScreen: {
            // The vector runs from place to camera, so a positive dot product means the place is
            // behind.
            const bool behind = glm::dot(view.forward, view.position - placeAt) > 0;
            const engine::Vector2 c = EdgeOfScreenPosition({s.x, s.y}, behind);
            SetMarkerPosition({c.x, c.y, s.z});
            PlaceArrow(markerPosition());
            Hide(!OnScreen(s));
            break;
        }
        case DisplayStyleEnum::Circular: {
            const engine::Vector2 c = CircularPosition(HalfDirection(view, placeAt), kCircleScale);
            SetMarkerPosition({c.x, c.y, s.z});
            PlaceArrow(markerPosition());
            Hide(!OnScreen(s));
            break;
        }
        case DisplayStyleEnum::MiniCompass: {
            const engine::Vector2 p = CircularPosition(HalfDirection(view, placeAt), kCompassScale);
            SetMarkerPosition({p.x, p.y, s.z});
            // The turn is measured from the screen centre, so it must be taken before the marker
            // moves to the compass. A place straight to the right gives p = (0.5425, 0.5) and a
            // turn of 90; with the default CompassCentre the marker then lands at (0.1425, 0.15).
            PlaceArrow(markerPosition());
            SetMarkerPosition({p.x - 0.5f + CompassCentre.x, p.y - 0.5f + CompassCentre.y, s.z});
            // The compass is always up: shown from its first frame, never hidden by the view.
            if (!shown()) Hide(true);
            break;
        }
    }
}

}  // namespace markers
