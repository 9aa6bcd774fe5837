// The Input facade over the frame's input state.
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

// Answers the game's input questions from the one InputState, mostly by passing the call straight
// on. What it adds is the dead zone on the sticks, mouse buttons looked up as key codes, and named
// axes that blend keys with the left stick. Queries go through this const view; the calls that
// change the state, TakeBackKey and Reset, use InputState::Get directly.
const InputState& S() {
    return InputState::Get();
}

// Works on the stick's length rather than on each axis, so the direction is kept. What lies beyond
// the zone is stretched to start from 0: with a zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 =
// 0.5.
Vector2 DeadZoned(Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // The 0.99 limit keeps the divisor 1 - zone above zero.
    const float zone = std::clamp(Input::gamepadDeadZone, 0.0f, 0.99f);
    // Also catches a centred stick when the zone is 0, which would otherwise divide by a zero
    // length.
    if (length <= zone) return {0, 0};
    // A stick pushed into a corner can be longer than 1; the result is held to length 1.
    const float scaled = std::min(1.0f, (length - zone) / (1.0f - zone));
    return v * (scaled / length);
}

// Two keys for the same direction count once, and opposite directions cancel to 0.
float KeyAxis(KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
    float v = 0;
    if (S().KeyHeld(plusA) || S().KeyHeld(plusB)) v += 1;
    if (S().KeyHeld(minusA) || S().KeyHeld(minusB)) v -= 1;
    return v;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return S().KeyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return S().KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return S().KeyUp(key);
}
bool Input::anyKey() {
    return S().AnyKeyHeld();
}
bool Input::anyKeyDown() {
    return S().AnyKeyDown();
}
bool Input::GetBackKeyDown() {
    return S().BackKeyDown();
}
void Input::TakeBackKey() {
    InputState::Get().TakeBackKey();
}

Vector2 Input::mousePosition() {
    return S().mousePosition();
}
bool Input::GetMouseButton(int button) {
    return S().KeyHeld(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return S().KeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return S().KeyUp(MouseButtonKey(button));
}
Vector2 Input::mouseScrollDelta() {
    return S().wheel();
}
Vector2 Input::mouseDelta() {
    return S().mouseDelta();
}

int Input::touchCount() {
    return static_cast<int>(S().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = S().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("INPUT: no touch {} ({} fingers down)", index, touches.size());
        Touch none;
        none.phase = TouchPhase::Canceled;  // reads as no finger to code that only looks at phases
        return none;
    }
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return S().touches();
}

// The raw value, without the dead zone that leftStick and rightStick apply.
float Input::GetGamepadAxis(GamepadAxis axis) {
    return S().axis(axis);
}
Vector2 Input::leftStick() {
    return DeadZoned({S().axis(GamepadAxis::LeftX), S().axis(GamepadAxis::LeftY)});
}
Vector2 Input::rightStick() {
    return DeadZoned({S().axis(GamepadAxis::RightX), S().axis(GamepadAxis::RightY)});
}
bool Input::GetGamepadButton(GamepadButton button) {
    return S().PadHeld(button);
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    return S().PadDown(button);
}
bool Input::GetGamepadButtonUp(GamepadButton button) {
    return S().PadUp(button);
}
bool Input::gamepadConnected() {
    return S().padConnected();
}
GamepadLayout Input::gamepadLayout() {
    return S().padLayout();
}

float Input::GetAxis(std::string_view name) {
    // Keys and stick add up before the clamp: D with the stick at 0.5 gives 1, A with the same
    // stick gives -0.5.
    if (name == "Horizontal")
        return std::clamp(
            KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow) + leftStick().x, -1.0f,
            1.0f);
    if (name == "Vertical")
        return std::clamp(
            KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow) + leftStick().y, -1.0f,
            1.0f);
    // Mouse and wheel axes are not clamped, so a fast movement can read well beyond 1.
    if (name == "Mouse X") return S().mouseDelta().x * mouseSensitivity;
    if (name == "Mouse Y") return S().mouseDelta().y * mouseSensitivity;
    if (name == "Mouse ScrollWheel") return S().wheel().y * 0.1f;
    // Kept between calls, so a wrong name asked for every frame is logged once. Names must match
    // exactly, including case.
    static std::vector<std::string> reported;
    if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
        reported.emplace_back(name);
        Log::Error("INPUT: no axis named '{}'; it reads 0", name);
    }
    return 0;
}

const std::string& Input::inputString() {
    return S().text();
}
const std::vector<PointerEvent>& Input::pointerEvents() {
    return S().pointerEvents();
}
uint32_t Input::frame() {
    return S().frame();
}
InputDevice Input::lastDevice() {
    return S().lastDevice();
}
void Input::Reset() {
    InputState::Get().Reset();
}

}  // namespace engine
