// The shared marker refresh, the screen position and the in-view test.
#include "game/markers/location_tracking_display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_utility.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/markers/camera_view.h"
#include "game/markers/location.h"
#include "game/markers/location_tracking_system.h"

namespace markers {
namespace {

// Membership runs from Awake to OnDestroy and does not depend on Init or on the place still
// existing, so a reader has to check a display's place before using it.
std::vector<LocationTrackingDisplay*>& Registry() {
    static std::vector<LocationTrackingDisplay*> displays;
    return displays;
}

// Works on its own copy of the colour. Alpha 1 with target 0.4 and t 0.5 gives 0.7.
engine::Color WithAlpha(engine::Color c, float target, float t) {
    c.a = engine::math::Lerp(c.a, target, t);
    return c;
}

}  // namespace

const std::vector<LocationTrackingDisplay*>& LocationTrackingDisplay::allDisplays() {
    return Registry();
}

void LocationTrackingDisplay::Awake() {
    Registry().push_back(this);
}

void LocationTrackingDisplay::OnDestroy() {
    std::vector<LocationTrackingDisplay*>& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// InitialScale has to be read before UpdateDisplayInfo, which may already pulse the scale; the
// pulse limits are measured from it. thisTransform is null when the object has no RectTransform,
// and SetMarkerPosition then only stores the position.
void LocationTrackingDisplay::Init(Location& location, LocationTrackingSystem& thisTrackingSystem) {
    thisLocation = &location;
    thisTransform = dynamic_cast<engine::RectTransform*>(&transform());
    InitialScale = transform().localScale();
    thisLocationsCamera = thisTrackingSystem.SystemCamera.get();
    UpdateDisplayInfo();
}

// `line` is 0 or 1 and picks the slot in the last-value arrays; `type` is a DisplayTypeEnum passed
// as an int. The distance comes from the Distance member, not from an argument.
void LocationTrackingDisplay::WriteLine(int line, int type, float timer, const std::string& custom,
                                        const std::string& units, std::string& out) {
    // Each frame of each marker comes here: the line is written into its own storage, and
    // only when it changes (a new string a frame would be an allocation for a long line).
    switch (static_cast<DisplayTypeEnum>(type)) {
        case DisplayTypeEnum::None:
            out.clear();
            return;
        case DisplayTypeEnum::CustomText:
            if (out != custom) out = custom;
            return;
        case DisplayTypeEnum::Distance: {
            // Written again only when the whole metres change: the line is the same most frames.
            const float metres = std::nearbyint(Distance);
            // 11.6 and 12.4 both round to 12, so moving between them formats nothing. Units are
            // compared too, so a changed unit is written even at the same distance.
            if (metres != lastMetres_[line] || units != lastUnits_[line]) {
                lastMetres_[line] = metres;
                lastUnits_[line] = units;
                lastDistanceText_[line] = fmt::format("{:.0f} {}", metres, units);
            }
            // Checked apart from the cache: if the line showed another type meanwhile, the cached
            // text can still be current while `out` is not.
            if (out != lastDistanceText_[line]) out = lastDistanceText_[line];
            return;
        }
        case DisplayTypeEnum::Timer:
            // The flags belong to the place, so one finished timer line affects all of its
            // markers, on screen and off.
            if (timer < 0) {
                if (Location* place = thisLocation.get()) {
                    place->DisplayOffScreen = false;
                    place->DisplayOnScreen = false;
                }
            }
            // format_to appends, so the old text must go first. The number is rounded: 4.6 shows
            // as 5, and 0.4 as 0.
            out.clear();
            fmt::format_to(std::back_inserter(out), "{:.0f}", timer);
            return;
    }
}

// Gathers what the marker shows from its place; ApplyToElements then puts it on the elements. If
// the place or camera is gone, the last values stay.
void LocationTrackingDisplay::UpdateDisplayInfo() {
    Location* place = thisLocation.get();
    engine::Camera* camera = thisLocationsCamera.get();
    if (!place || !camera) return;
    // The colours are copied afresh on each call, so the fade below starts from the place's own
    // alpha and not from the previous frame's result.
    DisplayIcon = place->DisplayIcon;
    FadeOverDistance = place->FadeOverDistance;
    IconColour = place->IconColour;
    Text_1_Colour = place->Text_1_Colour;
    Text_2_Colour = place->Text_2_Colour;
    PointerColour = place->PointerColour;

    const float d = glm::length(CameraView::Of(*camera).position - place->transform().position());
    if (FadeOverDistance) {
        // The last passed key in list order wins, so keys must be in rising time. With
        // MaxFadeDistance 100 and keys 0.2 (alpha 0.8) and 0.5 (alpha 0.3), 30 metres gives 0.8
        // and 60 gives 0.3. When no key is passed, SmoothAlpha keeps its value.
        for (const FadeKey& key : place->FadeDistances)
            if (key.time * place->MaxFadeDistance < d) SmoothAlpha = key.value;
        // A frame of one millisecond or longer clamps to 1, which gives the key's alpha outright;
        // 0.0005 seconds would give 0.5.
        const float t = engine::math::Clamp01(engine::Time::deltaTime * 1000.0f);
        IconColour = WithAlpha(IconColour, SmoothAlpha, t);
        Text_1_Colour = WithAlpha(Text_1_Colour, SmoothAlpha, t);
        Text_2_Colour = WithAlpha(Text_2_Colour, SmoothAlpha, t);
        PointerColour = WithAlpha(PointerColour, SmoothAlpha, t);
    }
    // Must be set before the WriteLine calls, which read it for a Distance line.
    Distance = d;

    if (place->PulsingAnimation) {
        // The scale swings about a tenth either side of InitialScale. Direction turns only once x
        // is past a limit, and only x is tested, as the step scales all axes alike. At scale 1,
        // speed 0.5 and a 0.02 second frame, the step is 0.01.
        const engine::Vector3 s = transform().localScale();
        if (s.x > InitialScale.x * 1.1f) PulseIncrease = false;
        if (s.x < InitialScale.x * 0.9f) PulseIncrease = true;
        const engine::Vector3 step = s * (place->PulsingSpeed * engine::Time::deltaTime);
        transform().SetLocalScale(PulseIncrease ? s + step : s - step);
    }

    WriteLine(0, static_cast<int>(place->Display_1_Type), place->Display_1_Timer, place->Display_1_Text,
              place->Distance_1_Units, Display_1_Text);
    WriteLine(1, static_cast<int>(place->Display_2_Type), place->Display_2_Timer, place->Display_2_Text,
              place->Distance_2_Units, Display_2_Text);
}

// Without a place or camera it returns the last position, so the marker stays where it was.
engine::Vector3 LocationTrackingDisplay::GetScreenPosition() const {
    const Location* place = thisLocation.get();
    const engine::Camera* camera = thisLocationsCamera.get();
    if (!place || !camera) return markerPosition_;
    // The viewport point spread over the camera's part of the screen: screen fractions
    // for any camera rectangle (a full-screen camera gives the viewport point itself).
    const CameraView& view = CameraView::Of(*camera);
    const engine::Vector3 v = view.ViewportPoint(place->transform().position());
    const engine::ScreenRect r = view.rect;
    // For a camera on the right half of the screen (x 0.5, width 0.5), a place at the middle of
    // its view has v.x 0.5 and lands at 0.75. The marker keeps its own z.
    return {r.x + v.x * r.width, r.y + v.y * r.height, markerPosition_.z};
}

// The position passed in is not used. The place's whole box is tested against the camera's planes,
// so a large object counts as in view while any part of its box reaches inside, even if its centre
// does not.
bool LocationTrackingDisplay::OnScreen(const engine::Vector3&) const {
    const Location* place = thisLocation.get();
    const engine::Camera* camera = thisLocationsCamera.get();
    if (!place || !camera) return false;
    engine::Bounds box;
    if (!place->TrackedBounds(box)) return false;  // said once by the place
    return engine::GeometryUtility::TestPlanesAABB(CameraView::Of(*camera).planes, box);
}

// x and y are fractions of the parent's area. With both anchors on one point and no offset, the
// marker sits there at any resolution.
void LocationTrackingDisplay::SetMarkerPosition(const engine::Vector3& p) {
    markerPosition_ = p;
    if (!thisTransform) return;
    thisTransform->anchorMin = {p.x, p.y};
    thisTransform->anchorMax = {p.x, p.y};
    thisTransform->anchoredPosition = {0, 0};
}

// Acts only when the wanted state changes. It switches the objects, while HideLabel switches the
// text components, so showing the parts again does not reveal a label that was hidden for lack of
// room.
void LocationTrackingDisplay::ShowParts(bool enable, engine::Text* secondary) {
    const int want = enable ? 1 : 0;
    if (shown_ == want) return;
    shown_ = want;
    if (engine::Image* icon = IconElement.get()) icon->gameObject().SetActive(enable);
    if (engine::Text* main = MainTextElement.get()) main->gameObject().SetActive(enable);
    if (secondary) secondary->gameObject().SetActive(enable);
}

// Each drop is measured from the line's own y, read once before the first move, so drops do not
// add up: from -20, a drop of 18 and then one of 36 give -38 and -56. A drop of 0 restores the
// original spot.
void LocationTrackingDisplay::DropLabel(float units) {
    engine::Text* lines[2] = {MainTextElement.get(), SecondaryText()};
    if (!lineYKnown_) {
        if (units == 0) return;  // nothing moved yet
        for (int i = 0; i < 2; ++i)
            if (auto* rt = lines[i] ? dynamic_cast<engine::RectTransform*>(&lines[i]->transform()) : nullptr)
                lineY_[i] = rt->anchoredPosition.y;
        lineYKnown_ = true;
    }
    if (units == labelDrop_) return;
    labelDrop_ = units;
    for (int i = 0; i < 2; ++i)
        if (auto* rt = lines[i] ? dynamic_cast<engine::RectTransform*>(&lines[i]->transform()) : nullptr)
            rt->anchoredPosition.y = lineY_[i] - units;
}

void LocationTrackingDisplay::HideLabel(bool hidden) {
    // A line whose enabled state equals `hidden` is in the wrong state; the others are left alone.
    for (engine::Text* line : {MainTextElement.get(), SecondaryText()})
        if (line && line->enabled() == hidden) line->SetEnabled(!hidden);
}

// Copies the values UpdateDisplayInfo gathered, so it has to run after it to show the current
// frame. Strings are assigned only when they differ, which spares a copy for each unchanged line.
void LocationTrackingDisplay::ApplyToElements(engine::Text* secondary) const {
    if (engine::Image* icon = IconElement.get()) {
        icon->sprite = DisplayIcon;
        icon->color = IconColour;
    }
    if (engine::Text* main = MainTextElement.get()) {
        if (main->text != Display_1_Text) main->text = Display_1_Text;
        main->color = Text_1_Colour;
    }
    if (secondary) {
        if (secondary->text != Display_2_Text) secondary->text = Display_2_Text;
        secondary->color = Text_2_Colour;
    }
}

}  // namespace markers
