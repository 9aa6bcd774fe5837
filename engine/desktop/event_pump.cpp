// SDL event translation into InputQueue calls.
#include "engine/desktop/event_pump.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input_queue.h"

namespace engine {

// Turns SDL events, one per call to Handle, into InputQueue calls for the game and handler calls
// for the window's owner. Positions leave here in drawable pixels with y pointing up, so
// SetGeometry has to be current before mouse or touch events are handled. The capture flag decides
// whether the mouse is reported as movement or as a position. Losing focus releases held input,
// forgets the fingers and lets the mouse go, so nothing stays pressed in the background. Open
// gamepads are owned here through raw SDL handles and closed at destruction.
EventPump::~EventPump() {
    CloseGamepads();
}

// The map holds raw handles, so each must be closed before the entries are dropped. A second call
// finds an empty map and does nothing, which lets the destructor follow an earlier explicit call.
void EventPump::CloseGamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
}

// The scales turn SDL's window units into drawable pixels: a window 800 units wide with a
// 1600-pixel drawable needs a scaleX of 2. Mouse events use the scales, while touches, being
// fractions, use the drawable size directly.
void EventPump::SetGeometry(int drawableWidth, int drawableHeight, float pixelScaleX, float pixelScaleY) {
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    scaleX_ = pixelScaleX;
    scaleY_ = pixelScaleY;
}

// Returns true at once when the mode is already as asked, so it can be called every frame. On
// refusal relative_ keeps its old value, which is what makes the next call try again.
bool EventPump::SetRelativeMouse(bool on) {
    if (on == relative_) return true;
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0) {
        // Asked again every frame until it works (the pointer may not be over the window yet): say so once.
        if (!warnedRelative_)
            Log::Warning("INPUT: relative mouse mode {} refused: {}", on ? "on" : "off", SDL_GetError());
        warnedRelative_ = true;
        return false;
    }
    // Must be set before NoteCaptureChanged, which reads it to choose between dropping and keeping
    // pending motion. Clearing the warning flag lets a later refusal be logged again.
    relative_ = on;
    warnedRelative_ = false;
    NoteCaptureChanged();
    return true;
}

void EventPump::NoteCaptureChanged() {
    // Taking the mouse hides the cursor and may warp it to the window's centre;
    // motion SDL still holds from before is the cursor's jump, not the player
    // turning. Letting go keeps the pending motion: it says where the cursor is.
    if (relative_) {
        SDL_FlushEvent(SDL_MOUSEMOTION);
        // Read only for its side effect: SDL resets its accumulated movement on each call.
        SDL_GetRelativeMouseState(nullptr, nullptr);
    }
    InputQueue::CursorJump();
}

// Works from physical key positions, not from the letters of the player's layout. The three ranges
// need KeyCode to run in the same unbroken order as SDL's scancodes: SDL_SCANCODE_D is three past
// A, so it becomes KeyCode::A + 3. Keys without a match give None, which Handle drops.
KeyCode EventPump::MapScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL places 0 after 9, so it lies outside the 1 to 9 range above and needs its own case.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
        // The Android back button arrives as this scancode and so acts as Escape.
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

GamepadLayout EventPump::LayoutOf(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return GamepadLayout::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
            return GamepadLayout::Nintendo;
        // Types not listed, unknown pads among them, get the Xbox layout.
        default:
            return GamepadLayout::Xbox;
    }
}

// Face buttons become positions as they sit on an Xbox pad: A is South, B East, X West and Y
// North. Buttons without a counterpart, such as the guide button, give nullopt and Handle ignores
// them.
std::optional<GamepadButton> EventPump::MapButton(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadAxis> EventPump::MapAxis(uint8_t a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

// Brings a raw reading to -1..1 for sticks and 0..1 for triggers. The clamp is needed because
// -32768 / 32767 falls just below -1. A left stick pushed fully up reads about -32767 and comes
// out as 1 after the flip.
float EventPump::AxisValue(GamepadAxis axis, int16_t raw) {
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
        case GamepadAxis::LeftY:
        case GamepadAxis::RightY:
            return -v;  // SDL's sticks point y down
        case GamepadAxis::LeftTrigger:
        case GamepadAxis::RightTrigger:
            return std::max(v, 0.0f);
        default:
            return v;
    }
}

// Gives the small id that stands for an SDL finger, or -1 for an unknown finger when create is
// false. With ids 0, 1 and 2 held, lifting 1 makes the next new finger 1 again, so no two held
// fingers share an id.
int EventPump::FingerIndex(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The smallest id no finger holds now, so ids stay small and are reused after lifting.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_.emplace(finger, id);
    return id;
}

void EventPump::LoseFocus() {
    // Losing focus, minimizing and hiding can all be reported for one departure; only the first
    // gets past this check, so the handler runs once.
    if (!focused_) return;
    focused_ = false;
    InputQueue::ReleaseAll();
    // Fingers still down on a window in the background are gone for the game.
    for (const auto& [finger, id] : fingers_) InputQueue::TouchCancel(id);
    // Later motion or lift events of these fingers find no entry, get -1 from FingerIndex and are
    // dropped.
    fingers_.clear();
    if (relative_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        // Cleared before the call below so that it takes the letting-go path: pending motion stays
        // and only the jump is noted.
        relative_ = false;
        NoteCaptureChanged();
    }
    // Called last, when input is already released and the mouse let go.
    if (handlers_.focusLost) handlers_.focusLost();
}

void EventPump::Handle(const SDL_Event& e) {
    // Window units with y down become drawable pixels with y up. With both scales 2 and a drawable
    // height of 1200, the point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
    auto mouseAt = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * scaleX_,
                       static_cast<float>(drawableHeight_) - static_cast<float>(y) * scaleY_};
    };
    switch (e.type) {
        case SDL_QUIT:
            if (handlers_.quit) handlers_.quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    LoseFocus();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // A gain without a loss before it is ignored, which pairs each focusGained
                    // call with an earlier focusLost.
                    if (!focused_) {
                        focused_ = true;
                        InputQueue::CursorJump();  // the pointer comes back from wherever it went
                        if (handlers_.focusGained) handlers_.focusGained();
                    }
                    break;
                // SDL sends this for size changes made by the program as well as by the player;
                // the two values are in window units, not drawable pixels.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (handlers_.resized) handlers_.resized(e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    if (handlers_.moved) handlers_.moved(e.window.data1, e.window.data2);
                    break;
                // SDL also sends SDL_QUIT when the last window is closed, so one click on the
                // close button can call the quit handler twice.
                case SDL_WINDOWEVENT_CLOSE:
                    if (handlers_.quit) handlers_.quit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Scancode s = e.key.keysym.scancode;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (s == SDL_SCANCODE_F11 || (alt && (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER))) {
                // Key repeat is ignored here, or holding the key would flip the window back and
                // forth.
                if (!e.key.repeat && handlers_.toggleFullscreen) handlers_.toggleFullscreen();
                break;  // the window's keys, not the game's
            }
            // One press gives one KeyDown however long the key is held; repeated characters still
            // arrive through SDL_TEXTINPUT.
            if (e.key.repeat) break;
            if (KeyCode k = MapScancode(s); k != KeyCode::None) InputQueue::KeyDown(k);
            break;
        }
        case SDL_KEYUP: {
            const SDL_Scancode s = e.key.keysym.scancode;
            // MapScancode knows F11, so without this check the game would get a release for a
            // press it was never told of.
            if (s == SDL_SCANCODE_F11) break;
            if (KeyCode k = MapScancode(s); k != KeyCode::None) InputQueue::KeyUp(k);
            break;
        }
        case SDL_TEXTINPUT:
            InputQueue::Text(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touches
            // A captured mouse has no meaningful position, so its movement is sent instead, scaled
            // and with y flipped: yrel -10 at scale 2 becomes 20 upward.
            if (relative_)
                InputQueue::MouseMotion({static_cast<float>(e.motion.xrel) * scaleX_,
                                         -static_cast<float>(e.motion.yrel) * scaleY_});
            else
                InputQueue::MouseMove(mouseAt(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The game's numbering is 0 left, 1 right, 2 middle, unlike SDL's, where middle comes
            // before right. Other buttons stay at -1 and are dropped.
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) break;
            // The position goes first so that the click lands where this event says, even if no
            // motion event came before it.
            if (!relative_) InputQueue::MouseMove(mouseAt(e.button.x, e.button.y));
            InputQueue::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With reversed scrolling SDL delivers negated values and marks them as flipped;
            // multiplying by -1 undoes that. The precise values keep the fractions of a step that
            // trackpads report.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputQueue::Wheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        // With a drawable 1200 pixels high, a finger at y 0.25 from the top lands at 0.75 * 1200 =
        // 900 from the bottom.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vector2 at{e.tfinger.x * static_cast<float>(drawableWidth_),
                             (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight_)};
            // Only a finger going down may create an id; motion and lift just look it up, so a
            // finger forgotten at focus loss stays ignored until it touches again.
            if (e.type == SDL_FINGERDOWN) {
                InputQueue::TouchBegin(FingerIndex(e.tfinger.fingerId, true), at);
            } else if (e.type == SDL_FINGERMOTION) {
                int id = FingerIndex(e.tfinger.fingerId, false);
                if (id >= 0) InputQueue::TouchMove(id, at);
            } else {
                int id = FingerIndex(e.tfinger.fingerId, false);
                if (id >= 0) InputQueue::TouchEnd(id, at);
                // Erased after TouchEnd has used the id, which is then free for the next finger.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::Warning("INPUT: cannot open game controller {}: {}", e.cdevice.which, SDL_GetError());
                break;
            }
            // In the added event, which is a device index; in the removed event it is the instance
            // id. Pads are stored by instance id so that removal can find them.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (pads_.count(id)) {
                // SDL counts opens of the same controller, so this gives back only the extra one
                // and the stored handle stays valid.
                SDL_GameControllerClose(pad);  // SDL announces pads plugged in at start once more
                break;
            }
            pads_.emplace(id, pad);
            Log::Info("INPUT: game controller '{}' connected",
                      SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            // The game sees a single gamepad: only the first pad is announced, and its layout
            // stands while others come and go.
            if (pads_.size() == 1) InputQueue::GamepadConnected(true, LayoutOf(pad));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            // Pads that could not be opened have no entry, so their removal is ignored.
            if (it == pads_.end()) break;
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            Log::Info("INPUT: game controller disconnected");
            // Unplugging one of two pads tells the game nothing; only the last one to go counts as
            // a disconnect.
            if (pads_.empty()) InputQueue::GamepadConnected(false);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The pad's id is not looked at, so the axes and buttons of all open pads feed the
            // same gamepad.
            if (auto axis = MapAxis(e.caxis.axis))
                InputQueue::GamepadAxis(*axis, AxisValue(*axis, e.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = MapButton(e.cbutton.button))
                InputQueue::GamepadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

}  // namespace engine
