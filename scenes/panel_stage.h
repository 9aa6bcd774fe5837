// The 3D stands behind the classic main menu's panels: the soldiers' stand
// shows while the character panel does, the guns' stand while the gun panel
// does, and the menu camera frames the stand in view. Every other panel covers
// the screen with its own backdrop, so no stand is shown under it.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/frontend/orbit_camera.h"

namespace scenes {

class PanelStage : public engine::Behaviour {
  public:
    struct Stage {
        engine::Ref<engine::GameObject> panel;  ///< the stand shows while this panel does
        engine::Ref<engine::GameObject> stand;
        engine::Vector3 centre{0, 0, 0};  ///< what the camera looks at, world metres
        float distance = 3;
        float fitWidth = 3;
        engine::Vector2 viewShift{0, 0};
        float pitch = 8;
    };

    engine::Ref<OrbitCamera> orbit;         ///< the menu camera
    engine::Ref<engine::Transform> lookAt;  ///< the camera's target, moved to each stand's centre
    std::vector<Stage> stages;

    /// Follows the panels: the stand of the panel shown, the camera on it.
    void Update() override;

  private:
    int shown_ = -2;  // the stage in view; -1 none, -2 not looked yet
};

}  // namespace scenes
