// Switching the menu's stands with its panels.
#include "scenes/panel_stage.h"

namespace scenes {

// Finds the first stage whose panel is active in the hierarchy and, only when that index changes,
// switches the stands and reframes the camera.
void PanelStage::Update() {
    int now = -1;
    for (size_t i = 0; i < stages.size() && now < 0; ++i)
        if (engine::GameObject* panel = stages[i].panel.get(); panel && panel->activeInHierarchy())
            now = static_cast<int>(i);
    // Since shown_ starts at -2, the first call gets past this even when no panel shows, and hides
    // the stands.
    if (now == shown_) return;
    shown_ = now;
    for (size_t i = 0; i < stages.size(); ++i)
        if (engine::GameObject* stand = stages[i].stand.get()) stand->SetActive(static_cast<int>(i) == now);
    OrbitCamera* camera = orbit.get();
    if (now < 0 || !camera) return;
    const Stage& s = stages[static_cast<size_t>(now)];
    if (engine::Transform* target = lookAt.get()) target->SetPosition(s.centre);
    camera->distance = s.distance;
    camera->fitWidth = s.fitWidth;
    camera->viewShift = s.viewShift;
    camera->pitch = s.pitch;
    camera->yaw = 0;
    camera->Snap();
}

}  // namespace scenes
