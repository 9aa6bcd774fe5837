// Making, moving and removing an enemy's screen marker.
#include "game/enemies/enemy_pointer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

// Keeps one screen marker over an enemy through the shared handle temp: OnEnable fills it, Update
// reads it each frame and DestroyPointer uses it for removal. Without a Canvas nothing is made and
// temp keeps its old value, and Update does nothing while the handle is empty.
void EnemyPointer::OnEnable() {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) {
        engine::Log::Error("ENEMIES: no object named \"Canvas\" to put the marker of '{}' under", name());
        return;
    }
    temp = engine::Instantiate(PointerPrefab, &canvas->transform());
}

void EnemyPointer::Update() {
    engine::GameObject* marker = temp.get();
    engine::Camera* camera = engine::Camera::main();
    if (!marker || !camera) return;
    const engine::Vector3 screen =
        camera->WorldToScreenPoint(transform().position() + engine::Vector3{0, kHeight, 0});
    if (auto* widget = dynamic_cast<engine::RectTransform*>(&marker->transform())) {
        widget->SetScreenPosition({screen.x, screen.y});
    } else if (!warnedNotWidget_) {
        // Set on the first failure, so a marker of the wrong kind is logged once per component,
        // not every frame.
        warnedNotWidget_ = true;
        engine::Log::Error("ENEMIES: the marker '{}' is not a display element", marker->name);
    }
}

void EnemyPointer::DestroyPointer() {
    if (engine::GameObject* marker = temp.get()) engine::Destroy(marker);
}
