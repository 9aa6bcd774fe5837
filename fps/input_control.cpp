// Folding the HUD's held buttons and the devices into the player's actions.
#include "fps/input_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "fps/hooks.h"

namespace fps {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

// Merges the HUD's held values, keyboard, mouse, gamepad and fingers into one set of actions per
// frame. Frame starts from the HUD's fields, lets ReadDevices and ReadTouches add to them, then
// limits the movement and derives presses by comparing with the previous frame's held values.
// Those previous values and the two claimed finger ids persist between frames, and OnDisable
// resets them.
Vector2 ClampLength(Vector2 v, float maxLength) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

// An empty std::function throws when called, so the hook is tested first; with none set the
// pointer belongs to the input.
bool OnInterface(int pointerId) {
    return Hooks::pointerOnInterface && Hooks::pointerOnInterface(pointerId);
}

}  // namespace

const InputActions& InputControl::Frame() {
    if (frame_ == engine::Time::frameCount) return actions_;
    frame_ = engine::Time::frameCount;

    InputActions a;
    if (isLive()) {
        a.move = moveStick;
        a.fire = fireHold;
        a.zoom = zoomHold;
        a.sprint = sprintHold;
        bool jump = jumpPress;
        float wheel = mouseWheel;
        if (readDevices) {
            ReadDevices(a);
            ReadTouches(a);
            jump = jump || Input::GetKey(keys.jump) || Input::GetGamepadButton(GamepadButton::South);
        }
        // Auto-run: forward is a run unless the run control is held to walk.
        if (autoRun && a.move.y > 0.5f) a.sprint = !a.sprint;
        // A tap is one press, read once like a key's down.
        a.reloadDown = a.reloadDown || reloadPress;
        a.move = ClampLength(a.move, 1);
        if (invertLook) a.look.y = -a.look.y;
        // Presses are edges of the held values, so a HUD button held down fires a
        // semi-automatic gun once and jumps once, like a key.
        a.fireDown = a.fire && !prevFire_;
        a.jumpDown = jump && !prevJump_;
        if (wheel > 0 && prevWheel_ <= 0) a.weaponStep = 1;
        if (wheel < 0 && prevWheel_ >= 0) a.weaponStep = -1;
        prevFire_ = a.fire;
        prevJump_ = jump;
        prevWheel_ = wheel;
        if (readDevices) {
            const float notches = Input::mouseScrollDelta().y;
            if (notches > 0) a.weaponStep = 1;
            if (notches < 0) a.weaponStep = -1;
        }
    }
    reloadPress = false;
    actions_ = a;
    return actions_;
}

void InputControl::ReadDevices(InputActions& a) {
    auto key = [](KeyCode k) { return k != KeyCode::None && Input::GetKey(k); };
    auto keyDown = [](KeyCode k) { return k != KeyCode::None && Input::GetKeyDown(k); };
    Vector2 keyMove{0, 0};
    if (key(keys.right) || Input::GetKey(KeyCode::RightArrow)) keyMove.x += 1;
    if (key(keys.left) || Input::GetKey(KeyCode::LeftArrow)) keyMove.x -= 1;
    if (key(keys.forward) || Input::GetKey(KeyCode::UpArrow)) keyMove.y += 1;
    if (key(keys.back) || Input::GetKey(KeyCode::DownArrow)) keyMove.y -= 1;
    const Vector2 stick = Input::leftStick();
    a.move +=
        Vector2{std::clamp(keyMove.x + stick.x, -1.0f, 1.0f), std::clamp(keyMove.y + stick.y, -1.0f, 1.0f)};

    const Vector2 mouse = Input::mouseDelta();
    a.look += mouse * mouseLookSensitivity;
    const Vector2 lookStick = Input::rightStick();
    if (lookStick.x != 0 || lookStick.y != 0) {
        a.look += lookStick * (padLookSpeed * engine::Time::unscaledDeltaTime);
        a.lookFromStick = true;
    }

    // A mouse button pressed over a widget is the widget's, not the gun's.
    const bool mouseKey = keys.fire >= KeyCode::Mouse0 && keys.fire <= KeyCode::Mouse2;
    const bool keyFire = key(keys.fire) && !(mouseKey && OnInterface(engine::kMousePointerId));
    a.fire = a.fire || keyFire || Input::GetGamepadAxis(GamepadAxis::RightTrigger) > 0.5f;
    a.zoom = a.zoom || key(keys.zoom) || Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > 0.5f;
    a.sprint = a.sprint || key(keys.run) || Input::GetGamepadButton(GamepadButton::LeftStick);
    a.crouchDown = keyDown(keys.crouch) || Input::GetGamepadButtonDown(GamepadButton::East);
    a.reloadDown = keyDown(keys.reload) || Input::GetGamepadButtonDown(GamepadButton::West);
    a.meleeDown = keyDown(keys.melee) || Input::GetGamepadButtonDown(GamepadButton::RightStick);
    // Q changes gun (the HUD's key), so leaning sits on Z and E.
    if (key(keys.leanLeft)) a.lean -= 1;
    if (key(keys.leanRight)) a.lean += 1;
    if (Input::GetGamepadButtonDown(GamepadButton::RightShoulder) ||
        Input::GetGamepadButtonDown(GamepadButton::North))
        a.weaponStep = 1;
    if (Input::GetGamepadButtonDown(GamepadButton::LeftShoulder)) a.weaponStep = -1;
    for (int i = 0; i < 9; ++i) {
        const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i);
        if (Input::GetKeyDown(key)) a.selectSlot = i;
    }
}

void InputControl::ReadTouches(InputActions& a) {
    const float half = static_cast<float>(engine::Screen::width) * 0.5f;
    bool moveSeen = false, lookSeen = false;
    for (const engine::Touch& t : Input::touches()) {
        // A finger that came down on an on-screen control is the control's.
        if (t.fingerId != moveFinger_ && t.fingerId != lookFinger_ && OnInterface(t.fingerId)) continue;
        // An ending finger no longer moves the body, but a look finger's last drag still counts.
        const bool ending = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        if (t.phase == engine::TouchPhase::Began) {
            // A finger belongs to the half where it first touched down, wherever it drags.
            if (t.position.x < half && moveFinger_ < 0) {
                moveFinger_ = t.fingerId;
                moveFingerStart_ = t.position;
            } else if (t.position.x >= half && lookFinger_ < 0) {
                lookFinger_ = t.fingerId;
            }
        }
        if (t.fingerId == moveFinger_) {
            moveSeen = !ending;
            // The touch-down point is the stick's centre: 55 pixels away with a radius of 110
            // gives 0.5. Longer drags exceed 1 and are limited in Frame.
            if (!ending && touchStickRadius > 0) a.move += (t.position - moveFingerStart_) / touchStickRadius;
        } else if (t.fingerId == lookFinger_) {
            lookSeen = !ending;
            if (t.phase != engine::TouchPhase::Began) {
                a.look += t.deltaPosition * touchLookSensitivity;
                a.lookFromStick = true;
            }
        }
    }
    // Releases a finger that ended or vanished from the touch list; a stale id would keep new
    // fingers from claiming that half.
    if (!moveSeen) moveFinger_ = -1;
    if (!lookSeen) lookFinger_ = -1;
}

void InputControl::Update() {
    Frame();
}

void InputControl::OnDisable() {
    actions_ = InputActions{};
    reloadPress = false;
    prevFire_ = prevJump_ = false;
    prevWheel_ = 0;
    moveFinger_ = lookFinger_ = -1;
}

}  // namespace fps
