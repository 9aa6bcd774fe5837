// Turning the hit arrow: the enemy's screen point (mirrored when it is behind the
// camera) read as an angle from the screen's bottom-left corner.
#include "game/enemies/hit_direction.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "fps/hooks.h"

engine::Ref<HitDirection> HitDirection::instance;

namespace {
// The arrow's picture points up and to the right; these are the game's constants.
constexpr float kQuarterTurnHalf = 0.7853982f;  // π / 4
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void HitDirection::Start() {
    instance = this;
}

void HitDirection::OnEnable() {
    // The connection goes with this arrow, so the listener may hold `this`.
    playerDamaged_ =
        fps::Hooks::playerDamaged.Connect([this](fps::FPSPlayer&, float, engine::Transform* attacker, bool) {
            if (attacker) directedArrow(attacker);
        });
}

void HitDirection::OnDisable() {
    playerDamaged_.Disconnect();
}

void HitDirection::directedArrow(engine::Transform* enemy) {
    engine::Image* arrow = direction.get();
    if (!arrow) {
        engine::Log::Error("ENEMIES: the hit arrow '{}' has no direction image", name());
        return;
    }
    arrow->SetEnabled(true);
    engine::Camera* camera = engine::Camera::main();
    if (enemy && camera) {
        engine::Vector3 screen = camera->WorldToScreenPoint(enemy->position());
        if (screen.z < 0) screen = -screen;
        const float angle = std::atan2(screen.y, screen.x);
        arrow->transform().SetLocalRotation(
            engine::math::Euler(0, 0, (angle - kQuarterTurnHalf) * kDegreesPerRadian));
    } else if (!enemy) {
        engine::Log::Error("ENEMIES: the hit arrow was pointed at no enemy");
    } else {
        engine::Log::Error("ENEMIES: the hit arrow finds no main camera");
    }
    Invoke(&HitDirection::off, kShowSeconds);
}

void HitDirection::off() {
    if (engine::Image* arrow = direction.get()) arrow->SetEnabled(false);
}
