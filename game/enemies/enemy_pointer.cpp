// Making, moving and removing an enemy's screen marker.
#include "game/enemies/enemy_pointer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/state/object_names.h"

void EnemyPointer::OnEnable() {
    // On the HUD's own marker layer the marker stays under the HUD's widgets and every dialog;
    // made as the canvas's last child it would be drawn over a dialog opened later.
    engine::GameObject* layer = engine::GameObject::Find(object_names::EnemyPointers);
    if (!layer) layer = engine::GameObject::Find("Canvas");
    if (!layer) {
        engine::Log::Error("ENEMIES: no layer \"{}\" nor \"Canvas\" to put the marker of '{}' under",
                           object_names::EnemyPointers, name());
        return;
    }
    temp = engine::Instantiate(PointerPrefab, &layer->transform());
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
