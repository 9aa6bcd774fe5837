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

void PlayerSettings::Awake() {
    if (fps::MouseLook* l = look.get()) baseSensitivity_ = l->sensitivity;
    made_.clear();
    for (const Control& c : controls) {
        Made m;
        if (engine::RectTransform* rt = c.rect.get()) {
            m.position = rt->anchoredPosition;
            m.size = rt->sizeDelta;
            for (engine::Graphic* graphic : rt->gameObject().GetComponentsInChildren<engine::Graphic>(true))
                m.alphas.emplace_back(graphic, graphic->color.a);
        }
        made_.push_back(std::move(m));
    }
    ApplyAll();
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
    const bool atBase = cam->targetFieldOfView == cam->baseFieldOfView;
    cam->baseFieldOfView = fov;
    // Unzoomed, the view takes the new field at once (also in a paused level, where the
    // camera's easing stands still).
    if (atBase) {
        cam->targetFieldOfView = cam->fieldOfView = fov;
        cam->ApplyFieldOfView();
    }
}

void PlayerSettings::ApplyHudScale() {
    engine::RectTransform* root = hudRoot.get();
    if (!root) return;
    const float scale = static_cast<float>(engine::Settings::Get(st::kHudScale)) / 100.0f;
    // The layer still covers exactly the screen: larger widgets, the same corners, so
    // nothing anchored to an edge leaves the screen.
    const engine::RectTransform* parent = dynamic_cast<const engine::RectTransform*>(root->parent());
    const engine::Vector2 parentSize =
        parent ? engine::Vector2{parent->rect().width, parent->rect().height} : engine::Vector2{1920, 1080};
    root->anchorMin = {0, 0};
    root->anchorMax = {1, 1};
    root->pivot = {0.5f, 0.5f};
    root->anchoredPosition = {0, 0};
    root->sizeDelta = parentSize * (1.0f / scale - 1.0f);
    root->SetLocalScale({scale, scale, 1});
}

void PlayerSettings::LateUpdate() {
    ApplyHudScale();
}

void PlayerSettings::ApplyTouch() {
    if (TouchControls* t = thumbs.get()) {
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
    for (size_t i = 0; i < controls.size() && i < made_.size(); ++i) {
        engine::RectTransform* rt = controls[i].rect.get();
        if (!rt) continue;
        const TouchPlace place = TouchLayout::Get(controls[i].name);
        rt->anchoredPosition = made_[i].position + place.offset;
        rt->sizeDelta = made_[i].size * (static_cast<float>(place.sizePercent) / 100.0f);
        for (auto& [graphic, alpha] : made_[i].alphas)
            if (engine::Graphic* g = graphic.get()) g->color.a = alpha * opacity;
    }
}
