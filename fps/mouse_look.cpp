// Turning the body and the view by the look input, with recoil.
#include "fps/mouse_look.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "fps/input_control.h"

namespace fps {

void MouseLook::Start() {
    Adopt();
}

// Takes the yaw from the body as it stands and records that rotation as the last one set, so the
// next Update sees no outside turn. Pitch and recoil are kept.
void MouseLook::Adopt() {
    engine::Transform* b = body.get();
    if (!b) return;
    yaw = b->eulerAngles().y;
    written_ = b->rotation();
}

float MouseLook::viewPitch() const {
    // Only the sum is clamped: a pitch of 80 with 10 of recoil shows 85, while both stored values
    // stay as they are.
    return engine::math::Clamp(pitch + recoilPitch, minimumPitch, maximumPitch);
}

void MouseLook::AddRecoil(float up, float side) {
    recoilPitch += up;
    yaw += side;
}

void MouseLook::SetFacing(float yawDegrees, float pitchDegrees) {
    yaw = yawDegrees;
    pitch = engine::math::Clamp(pitchDegrees, minimumPitch, maximumPitch);
    recoilPitch = 0;
    if (engine::Transform* b = body.get()) {
        b->SetRotation(engine::math::Euler(0, yaw, 0));
        written_ = b->rotation();
    }
}

void MouseLook::Update() {
    // A paused level (a dialog up) does not turn the view.
    if (engine::Time::timeScale <= 0) return;
    // A body turned by other code since the last write hands over its yaw here; otherwise the
    // SetRotation below would turn it back.
    if (engine::Transform* b = body.get(); b && engine::math::Angle(b->rotation(), written_) > 0.01f) Adopt();
    if (InputControl* in = input.get()) {
        const InputActions& a = in->Frame();
        if (a.look.x != 0 || a.look.y != 0) {
            playerMovedTime = engine::Time::time;
            const float scale = a.zoom ? zoomedSensitivity : sensitivity;
            yaw += a.look.x * scale;
            pitch = engine::math::Clamp(pitch + a.look.y * scale, minimumPitch, maximumPitch);
        }
    }
    // The kick settles back to where the player aimed.
    recoilPitch = engine::math::MoveTowards(recoilPitch, 0, recoilRecovery * engine::Time::deltaTime);
    // fmod keeps the sign, so -370 becomes -10 and then 350, which leaves yaw from 0 up to 360.
    yaw = std::fmod(yaw, 360.0f);
    if (yaw < 0) yaw += 360.0f;
    if (engine::Transform* b = body.get()) {
        b->SetRotation(engine::math::Euler(0, yaw, 0));
        written_ = b->rotation();
    }
}

}  // namespace fps
