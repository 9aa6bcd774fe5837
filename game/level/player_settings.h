// The player's settings in a level: the look and scope sensitivity, invert Y,
// the field of view, zoom hold or toggle, auto-run and the key bindings on the
// player's controls; the HUD's scale; when the thumb controls show, where each
// sits, how big it is and how see-through. Applied when the level starts and
// again the moment the player changes one (from the pause dialog's settings).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/prefs/settings.h"
#include "engine/ui/rect.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace fps {
class CameraControl;
class InputControl;
class MouseLook;
}  // namespace fps

class PlayerKeyBindings;
class TouchControls;

class PlayerSettings : public engine::Behaviour {
  public:
    /// A thumb control the touch layout may move: its name in the layout and its widget.
    struct Control {
        std::string name;
        engine::Ref<engine::RectTransform> rect;
    };

    // Designer-set.
    engine::Ref<fps::InputControl> input;
    engine::Ref<fps::MouseLook> look;
    engine::Ref<fps::CameraControl> cameraControl;
    engine::Ref<PlayerKeyBindings> keys;
    engine::Ref<TouchControls> thumbs;
    engine::Ref<engine::RectTransform> hudRoot;  ///< the HUD's layer: its read-outs take the HUD scale
    std::vector<Control> controls;

    /// Takes the layout's own values (the defaults the settings scale), then applies all.
    void Awake() override;
    void OnDestroy() override;
    /// The HUD's scale follows the screen's shape.
    void LateUpdate() override;

    /// Applies every setting now.
    void ApplyAll();

  private:
    struct Made {
        engine::Vector2 position{0, 0};
        engine::Vector2 size{0, 0};
        std::vector<std::pair<engine::Ref<engine::Graphic>, float>> alphas;  // each graphic's own alpha
    };
    void ApplyControls();
    void ApplyView();
    void ApplyHudScale();
    void ApplyTouch();

    /// The largest scale up to `wanted` at which no two read-outs that were apart come
    /// to overlap and each stays on the screen (a narrow screen holds less).
    float FittingScale(float wanted, const engine::Rect& screen) const;

    float baseSensitivity_ = 1;
    std::vector<engine::Ref<engine::RectTransform>> readouts_;  // the HUD's own widgets the scale grows
    float appliedScale_ = -1;
    engine::Vector2 appliedScreen_{0, 0};
    std::vector<Made> made_;
    engine::Settings::Subscription watch_;
};
