// Turning the sprite to the camera.
#include "game/props/billboard_laub.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

void BillboardLaub::Start() {
    if (engine::Camera* main = engine::Camera::main()) mainCamTransform = &main->transform();
    cachedTransform = &transform();
}

void BillboardLaub::Update() {
    engine::Transform* cam = mainCamTransform.get();
    engine::Transform* own = cachedTransform.get();
    if (!own) return;
    if (!cam) {
        // The level's camera may come after the sprite: take it once it is there.
        engine::Camera* main = engine::Camera::main();
        if (!main) return;
        mainCamTransform = cam = &main->transform();
    }
    engine::Vector3 target = cam->position();
    target.y = own->position().y;
    // Straight above or below the camera there is no way to face it upright.
    if (engine::math::Distance(target, own->position()) < 1e-4f) return;
    own->LookAt(target, engine::math::kUp);
}
