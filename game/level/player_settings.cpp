// Settings onto the player, the camera and the HUD.
#include "game/level/player_settings.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "fps/camera_control.h"
#include "fps/input_control.h"
#include "fps/mouse_look.h"
#include "game/level/player_key_bindings.h"
#include "game/level/touch_controls.h"
#include "game/settings/control_bindings.h"
#include "game/settings/touch_layout.h"

namespace st = engine::settings;

// Keeps the player, camera and HUD in step with the stored settings. Awake first records the
// designer's sensitivity, positions, sizes and alphas, then applies everything and subscribes, so
// each later change runs ApplyAll again. Sensitivity and the thumb controls are worked out from
// those recorded values and not from the current ones, so applying twice gives the same result.
// The HUD scale is also checked every frame, since the largest scale that fits depends on the
// screen's size.
void PlayerSettings::Awake() {
    if (fps::MouseLook* l = look.get()) baseSensitivity_ = l->sensitivity;
    made_.clear();
    readouts_.clear();
    if (engine::RectTransform* root = hudRoot.get()) {
        // The read-outs are the layer's fixed-size widgets; the thumb controls have a size of
        // their own (the touch layout), and what fills the screen (the scope) has none.
        for (engine::Transform* child : root->children()) {
            auto* rt = dynamic_cast<engine::RectTransform*>(child);
            // Differing anchors mean a widget that stretches with its parent. Grown relies on this
            // filter, as it reads only anchorMin.
            if (!rt || rt->anchorMin != rt->anchorMax) continue;
            const bool thumb = std::any_of(controls.begin(), controls.end(),
                                           [&](const Control& c) { return c.rect.get() == rt; });
            if (!thumb) readouts_.emplace_back(rt);
        }
    }
    for (const Control& c : controls) {
        Made m;
        if (engine::RectTransform* rt = c.rect.get()) {
            m.position = rt->anchoredPosition;
            m.size = rt->sizeDelta;
            for (engine::Graphic* graphic : rt->gameObject().GetComponentsInChildren<engine::Graphic>(true))
                m.alphas.emplace_back(graphic, graphic->color.a);
        }
        // Added even when the widget is missing, so that made_[i] keeps matching controls[i] in
        // ApplyTouch.
        made_.push_back(std::move(m));
    }
    ApplyAll();
    // The callback checks a Ref instead of holding a bare pointer, so a change arriving after this
    // object is gone does nothing.
    engine::Ref<PlayerSettings> self(this);
    watch_ = engine::Settings::Subscribe([self](std::string_view) {
        if (PlayerSettings* p = self.get()) p->ApplyAll();
    });
}

void PlayerSettings::OnDestroy() {
    watch_.Reset();
}

void PlayerSettings::ApplyAll() {
    ApplyControls();
    ApplyView();
    ApplyHudScale();
    ApplyTouch();
}

void PlayerSettings::ApplyControls() {
    if (fps::InputControl* in = input.get()) {
        in->invertLook = engine::Settings::GetBool(st::kInvertY);
        in->autoRun = engine::Settings::GetBool(st::kAutoRun);
        ControlBindings::ApplyTo(in->keys);
    }
    if (PlayerKeyBindings* k = keys.get()) {
        k->zoomToggles = engine::Settings::GetBool(st::kZoomToggle);
        k->gunChangeKey = ControlBindings::KeyFor(ControlAction::GunChange);
        k->zoomKey = ControlBindings::KeyFor(ControlAction::Zoom);
        k->pauseKey = ControlBindings::KeyFor(ControlAction::Pause);
    }
    if (fps::MouseLook* l = look.get()) {
        // Settings are percentages of the designer's value: a base of 2 at 150 gives 3.
        l->sensitivity =
            baseSensitivity_ * static_cast<float>(engine::Settings::Get(st::kLookSensitivity)) / 100.0f;
        l->zoomedSensitivity =
            baseSensitivity_ * static_cast<float>(engine::Settings::Get(st::kScopeSensitivity)) / 100.0f;
    }
}

void PlayerSettings::ApplyView() {
    fps::CameraControl* cam = cameraControl.get();
    if (!cam) return;
    const float fov = static_cast<float>(engine::Settings::Get(st::kFieldOfView));
    // Must be compared before baseFieldOfView is overwritten, or an unzoomed camera would look
    // zoomed. While zoomed, only the base changes and the current target is left alone.
    const bool atBase = cam->targetFieldOfView == cam->baseFieldOfView;
    cam->baseFieldOfView = fov;
    // Unzoomed, the view takes the new field at once (also in a paused level, where the
    // camera's easing stands still).
    if (atBase) {
        cam->targetFieldOfView = cam->fieldOfView = fov;
        cam->ApplyFieldOfView();
    }
}

namespace {

// A widget's rectangle in its parent's space grown by `scale` about its pivot (a widget
// anchored to one point: its pivot sits at the anchor plus its position).
engine::Rect Grown(const engine::RectTransform& rt, const engine::Rect& parent, float scale) {
    const engine::Vector2 size = rt.sizeDelta * scale;
    // In an 800 by 600 parent at the origin, a 100 by 50 widget with anchor and pivot (1, 1) and
    // position (-20, -20) has its pivot at (780, 580). At scale 1.5 it becomes 150 by 75 with its
    // corner at (630, 505).
    const engine::Vector2 pivot{parent.x + rt.anchorMin.x * parent.width + rt.anchoredPosition.x,
                                parent.y + rt.anchorMin.y * parent.height + rt.anchoredPosition.y};
    return {pivot.x - rt.pivot.x * size.x, pivot.y - rt.pivot.y * size.y, size.x, size.y};
}

// Closer than a small gap counts as touching: read-outs that were apart stay visibly apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The gap must be missing on both axes to count: on x, a widget ending at 100 touches one
    // starting at 110, but not one starting at 116.
    constexpr float kGap = 16;  // canvas units
    return a.x < b.x + b.width + kGap && b.x < a.x + a.width + kGap && a.y < b.y + b.height + kGap &&
           b.y < a.y + a.height + kGap;
}

bool Inside(const engine::Rect& r, const engine::Rect& screen) {
    // Half a unit of tolerance keeps rounding from failing a widget that sits exactly on the edge.
    const float slack = 0.5f;
    return r.x >= screen.x - slack && r.y >= screen.y - slack &&
           r.x + r.width <= screen.x + screen.width + slack &&
           r.y + r.height <= screen.y + screen.height + slack;
}

}  // namespace

// Scales of 1 or less are returned untested, since only growing can push read-outs together or off
// the screen. Inactive read-outs are left out of the test.
float PlayerSettings::FittingScale(float wanted, const engine::Rect& screen) const {
    if (wanted <= 1) return wanted;
    std::vector<const engine::RectTransform*> live;
    for (const auto& ref : readouts_)
        if (const engine::RectTransform* rt = ref.get(); rt && rt->gameObject().activeSelf())
            live.push_back(rt);
    auto fits = [&](float scale) {
        for (size_t i = 0; i < live.size(); ++i) {
            const engine::Rect a = Grown(*live[i], screen, scale);
            // Only trouble caused by growing counts. A read-out already off the screen at scale 1,
            // or a pair already touching there, does not hold the others back.
            if (!Inside(a, screen) && Inside(Grown(*live[i], screen, 1), screen)) return false;
            for (size_t j = i + 1; j < live.size(); ++j)
                if (Overlap(a, Grown(*live[j], screen, scale)) &&
                    !Overlap(Grown(*live[i], screen, 1), Grown(*live[j], screen, 1)))
                    return false;
        }
        return true;
    };
    if (fits(wanted)) return wanted;
    // Scale 1 fits by definition, so lo starts valid and only moves to scales that passed. Twelve
    // halvings narrow a range of 1 to 1.5 to about 0.0001, and returning lo rather than hi
    // guarantees a tested fit.
    float lo = 1, hi = wanted;
    for (int step = 0; step < 12; ++step) {
        const float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

void PlayerSettings::ApplyHudScale() {
    engine::RectTransform* root = hudRoot.get();
    if (!root) return;
    const engine::Rect screen = root->rect();
    const float wanted = static_cast<float>(engine::Settings::Get(st::kHudScale)) / 100.0f;
    const engine::Vector2 size{screen.width, screen.height};
    // LateUpdate comes here every frame, so the search runs only when the setting or the screen
    // size has changed. The initial appliedScale_ of -1 lets the first call through.
    if (wanted == appliedScale_ && size == appliedScreen_) return;
    appliedScale_ = wanted;
    appliedScreen_ = size;
    // Each read-out grows about its own corner, so the HUD keeps to the screen's edges;
    // on a screen too narrow for the whole scale, the largest that keeps them apart.
    const float scale = FittingScale(wanted, {0, 0, screen.width, screen.height});
    for (const auto& ref : readouts_)
        if (engine::RectTransform* rt = ref.get()) rt->SetLocalScale({scale, scale, 1});
}

void PlayerSettings::LateUpdate() {
    ApplyHudScale();
}

void PlayerSettings::ApplyTouch() {
    if (TouchControls* t = thumbs.get()) {
        // There is no default case: a stored value outside the three modes leaves show as it was.
        switch (static_cast<st::TouchControlsMode>(engine::Settings::Get(st::kTouchControls))) {
            case st::TouchControlsMode::Always:
                t->show = TouchControls::Show::Always;
                break;
            case st::TouchControlsMode::Never:
                t->show = TouchControls::Show::Never;
                break;
            case st::TouchControlsMode::Automatic:
                t->show = TouchControls::Show::WhenTouched;
                break;
        }
    }
    const float opacity = TouchLayout::Opacity();
    // Bounded by both lists, so a control added after Awake, which has no recorded values, is left
    // untouched.
    for (size_t i = 0; i < controls.size() && i < made_.size(); ++i) {
        engine::RectTransform* rt = controls[i].rect.get();
        if (!rt) continue;
        const TouchPlace place = TouchLayout::Get(controls[i].name);
        rt->anchoredPosition = made_[i].position + place.offset;
        // A recorded width of 80 at 150 percent becomes 120.
        rt->sizeDelta = made_[i].size * (static_cast<float>(place.sizePercent) / 100.0f);
        // Each graphic keeps its share of transparency: a recorded alpha of 0.8 at opacity 0.5
        // gives 0.4, and still 0.4 when applied again.
        for (auto& [graphic, alpha] : made_[i].alphas)
            if (engine::Graphic* g = graphic.get()) g->color.a = alpha * opacity;
    }
}
