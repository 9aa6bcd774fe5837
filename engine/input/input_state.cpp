// The input poll: applies queued events in order, one change per key, button
// and finger a frame, and records the frame's pointer events for the widgets.
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input_queue.h"

namespace engine {
namespace {

// What an event changes, so that later events of the same thing wait with it.
// The mouse is one source for its buttons and its moves: a release kept for
// the next frame must not see the cursor already moved by a later event.
constexpr int64_t kNoSource = -1;
// Each kind of source has its own value above bit 40 and the key, finger or button number in the
// bits below, so key 5 and pad button 5 never share an id.
constexpr int64_t kKeySource = 1LL << 40;
constexpr int64_t kMouseSource = 2LL << 40;
constexpr int64_t kTouchSource = 3LL << 40;
constexpr int64_t kPadSource = 4LL << 40;

}  // namespace

InputState& InputState::Get() {
    static InputState state;
    return state;
}

// The counter restarts at 1 while the button stamps go back to 0, so no button reads as down or up
// before its first event. The queue is cleared as well, or the next poll would apply events from
// before the reset.
void InputState::Reset() {
    frame_ = 1;
    anyDownFrame_ = 0;
    lastDevice_ = InputDevice::None;
    keys_.fill(Button{});
    pad_.fill(Button{});
    axes_.fill(0.0f);
    padConnected_ = false;
    mousePosition_ = mouseDelta_ = wheel_ = Vector2{0, 0};
    mousePositionKnown_ = false;
    touches_.clear();
    touchChanged_.clear();
    text_.clear();
    pointerEvents_.clear();
    work_.clear();
    deferred_.clear();
    deferredSources_.clear();
    InputQueue::Clear();
}

// Codes of 0 or less and codes past the table read as not held; the range test must come before
// the array access.
bool InputState::KeyHeld(KeyCode key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && keys_[static_cast<size_t>(k)].held;
}

// Nothing has to clear a "down" at the end of a frame: Press stamps the button with the frame
// number, and the stamp stops matching once BeginFrame advances the counter.
bool InputState::KeyDown(KeyCode key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && keys_[static_cast<size_t>(k)].downFrame == frame_;
}

bool InputState::KeyUp(KeyCode key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && keys_[static_cast<size_t>(k)].upFrame == frame_;
}

// Mouse buttons are covered by the first loop, because Apply keeps them in keys_ next to the
// keyboard keys.
bool InputState::AnyKeyHeld() const {
    for (const Button& b : keys_)
        if (b.held) return true;
    for (const Button& b : pad_)
        if (b.held) return true;
    return false;
}

float InputState::axis(GamepadAxis a) const {
    const int i = static_cast<int>(a);
    return i >= 0 && i < kGamepadAxisCount ? axes_[static_cast<size_t>(i)] : 0.0f;
}

bool InputState::PadHeld(GamepadButton b) const {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kGamepadButtonCount && pad_[static_cast<size_t>(i)].held;
}

bool InputState::PadDown(GamepadButton b) const {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kGamepadButtonCount && pad_[static_cast<size_t>(i)].downFrame == frame_;
}

bool InputState::PadUp(GamepadButton b) const {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kGamepadButtonCount && pad_[static_cast<size_t>(i)].upFrame == frame_;
}

// ---- the poll ------------------------------------------------------------------

void InputState::Poll() {
    // This has to run before any event is applied: it advances the frame number that every change
    // is stamped with and empties the per-frame sums that the events add to.
    BeginFrame();
    // Swapping keeps both buffers' capacity: no allocation in a steady frame.
    work_.clear();
    // After the swap the queue is empty and the batch is private to this poll, so the loop below
    // walks a list that nothing in it changes; events that must wait go to deferred_ instead.
    work_.swap(InputQueue::Events());
    deferred_.clear();
    deferredSources_.clear();
    for (const InputEvent& e : work_) {
        if (e.type == InputEventType::ReleaseAll)
            ExpandReleaseAll();
        else
            Process(e);
    }
    if (!deferred_.empty()) {
        // Kept events go ahead of anything queued meanwhile, in their old order.
        std::vector<InputEvent>& queue = InputQueue::Events();
        queue.insert(queue.begin(), deferred_.begin(), deferred_.end());
    }
    work_.clear();
    std::string& pending = InputQueue::PendingText();
    // Text is handed over whole and never waits, so it can be read in a frame before the matching
    // key change if that key event was deferred.
    text_.assign(pending);
    pending.clear();
}

// Starts a new frame: motion, wheel and pointer events are per-frame and start empty, while held
// buttons, axes and the cursor position carry over.
void InputState::BeginFrame() {
    ++frame_;
    mouseDelta_ = wheel_ = Vector2{0, 0};
    pointerEvents_.clear();
    // Compacts both touch arrays in place with one write index, so they stay parallel. With an
    // ended finger 4 and a moved finger 7, finger 7 is copied from slot 1 to slot 0 and both
    // arrays shrink to one entry.
    size_t out = 0;
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch t = touches_[i];
        // A finished touch stays listed for the frame it ended in and is dropped here. That also
        // frees the finger id, so a begin deferred from that frame starts a new touch.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{0, 0};
        touches_[out] = t;
        touchChanged_[out] = touchChanged_[i];
        ++out;
    }
    touches_.resize(out);
    touchChanged_.resize(out);
}

// Gives events that must keep their order among themselves the same id. Once one of them is
// deferred, Process holds back the later ones with that id too.
int64_t InputState::SourceOf(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return kKeySource + e.code;
        case InputEventType::MouseMove:
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            return kMouseSource;
        case InputEventType::TouchBegin:
        case InputEventType::TouchMove:
        case InputEventType::TouchEnd:
        case InputEventType::TouchCancel:
            // The mask keeps a negative finger id within the low 32 bits: finger -1 becomes
            // 0xffffffff rather than borrowing from the touch base value.
            return kTouchSource + (static_cast<int64_t>(e.code) & 0xffffffffLL);
        case InputEventType::GamepadButtonDown:
        case InputEventType::GamepadButtonUp:
            return kPadSource + e.code;
        // Wheel, relative motion, axis values and the like have no held state to change twice.
        // Apply accepts them at once, so they need no id to wait under.
        default:
            return kNoSource;
    }
}

// Applies an event or keeps it for the next frame. For down, up, down of one key queued together,
// the first down applies in frame N, the up is refused and marks the key as waiting, and the
// second down waits behind it. Frame N+1 applies the up and refuses the down, which lands in frame
// N+2.
void InputState::Process(const InputEvent& e) {
    const int64_t source = SourceOf(e);
    if (source != kNoSource &&
        std::find(deferredSources_.begin(), deferredSources_.end(), source) != deferredSources_.end()) {
        deferred_.push_back(e);
        return;
    }
    if (!Apply(e)) {
        deferred_.push_back(e);
        if (source != kNoSource) deferredSources_.push_back(source);
    }
}

// Returns false only when the button came up earlier in this frame and so must wait. A repeat on a
// held button is accepted without a new stamp, so key repeat from the system does not read as
// another press.
bool InputState::Press(Button& b) {
    if (b.held) return true;  // a repeat: nothing changes
    if (b.changedFrame == frame_) return false;
    b.held = true;
    b.downFrame = b.changedFrame = frame_;
    // One stamp serves keys, mouse buttons and pad buttons, since all of them go through Press.
    // Touches do not, which is why a finger never sets it.
    anyDownFrame_ = frame_;
    return true;
}

// The mirror of Press: an up for a button that is not held is accepted and ignored, and an up in
// the frame of its down is refused so that the down lasts a whole frame.
bool InputState::Release(Button& b) {
    if (!b.held) return true;
    if (b.changedFrame == frame_) return false;
    b.held = false;
    b.upFrame = b.changedFrame = frame_;
    return true;
}

int InputState::FindTouch(int fingerId) const {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

bool InputState::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
            if (!Press(keys_[static_cast<size_t>(e.code)])) return false;
            lastDevice_ = InputDevice::Keyboard;
            return true;
        case InputEventType::KeyUp:
            return Release(keys_[static_cast<size_t>(e.code)]);
        case InputEventType::MouseMove: {
            // The first position the cursor reports (at start, or after it jumped
            // by itself) says where it is, not how far it went: no move from the last one.
            const bool moved = !mousePositionKnown_ || e.vector != mousePosition_;
            // With the last position known as (100, 50), a move to (110, 45) gives (10, -5).
            // Several moves in a frame add up in mouseDelta_, while each one that changes the
            // position gets its own pointer event.
            const Vector2 delta = mousePositionKnown_ ? e.vector - mousePosition_ : Vector2{0, 0};
            mousePosition_ = e.vector;
            mousePositionKnown_ = true;
            mouseDelta_ += delta;
            if (moved) {
                pointerEvents_.push_back({kMousePointerId, PointerEventType::Move, mousePosition_, delta});
                lastDevice_ = InputDevice::Mouse;
            }
            return true;
        }
        case InputEventType::MouseMotion:
            mouseDelta_ += e.vector;
            if (e.vector.x != 0 || e.vector.y != 0) lastDevice_ = InputDevice::Mouse;
            return true;
        case InputEventType::CursorJump:
            // Drops the look motion gathered so far in this frame and makes the next MouseMove
            // count as a first position with a zero delta.
            mouseDelta_ = Vector2{0, 0};
            mousePositionKnown_ = false;
            return true;
        case InputEventType::MouseButtonDown: {
            Button& b = keys_[static_cast<size_t>(MouseButtonKey(e.code))];
            // Press returns true both for a new press and for a repeat, so the earlier state is
            // read first; only a new press of button 0 becomes a pointer event.
            const bool was = b.held;
            if (!Press(b)) return false;
            lastDevice_ = InputDevice::Mouse;
            if (!was && e.code == 0)
                pointerEvents_.push_back({kMousePointerId, PointerEventType::Press, mousePosition_, {0, 0}});
            return true;
        }
        case InputEventType::MouseButtonUp: {
            Button& b = keys_[static_cast<size_t>(MouseButtonKey(e.code))];
            // Read before Release for the same reason: an up without a down must not send the
            // widgets a release. A nonzero event value, set by ExpandReleaseAll, turns the release
            // into a cancel, and it survives a deferral because the whole event is kept.
            const bool was = b.held;
            if (!Release(b)) return false;
            if (was && e.code == 0)
                pointerEvents_.push_back({kMousePointerId,
                                          e.value != 0 ? PointerEventType::Cancel : PointerEventType::Release,
                                          mousePosition_,
                                          {0, 0}});
            return true;
        }
        case InputEventType::Wheel:
            wheel_ += e.vector;
            lastDevice_ = InputDevice::Mouse;
            return true;
        case InputEventType::TouchBegin: {
            const int i = FindTouch(e.code);
            if (i >= 0) {
                // The old touch is still listed until the next BeginFrame. Waiting lets that frame
                // drop it first, so the finger comes back as a separate touch with its own Began
                // phase.
                if (touchChanged_[static_cast<size_t>(i)] == frame_) return false;  // ended this frame
                Log::Warning("INPUT: finger {} began while already down; taken as a move", e.code);
                return Apply({InputEventType::TouchMove, e.code, e.vector, 0});
            }
            touches_.push_back({e.code, e.vector, {0, 0}, TouchPhase::Began});
            touchChanged_.push_back(frame_);
            lastDevice_ = InputDevice::Touch;
            pointerEvents_.push_back({e.code, PointerEventType::Press, e.vector, {0, 0}});
            return true;
        }
        case InputEventType::TouchMove: {
            const int i = FindTouch(e.code);
            if (i < 0) return true;  // a finger whose begin never came: nothing to move
            Touch& t = touches_[static_cast<size_t>(i)];
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return true;
            // Measured from the position after the last applied move, so deltaPosition adds up to
            // the whole frame's travel: moves of 3 and 4 pixels to the right give 7. A move to the
            // same spot adds nothing and sends no event.
            const Vector2 delta = e.vector - t.position;
            if (delta.x == 0 && delta.y == 0) return true;
            t.position = e.vector;
            t.deltaPosition += delta;
            // A finger that lands and moves in one frame keeps Began, or readers of the phase
            // would miss its start; the movement still shows in deltaPosition.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            pointerEvents_.push_back({e.code, PointerEventType::Move, e.vector, delta});
            return true;
        }
        case InputEventType::TouchEnd:
        case InputEventType::TouchCancel: {
            const int i = FindTouch(e.code);
            if (i < 0) return true;
            Touch& t = touches_[static_cast<size_t>(i)];
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return true;
            // A tap queued whole in frame N shows Began in N and Ended in N+1. Process then also
            // holds back later events of this finger, so they cannot overtake the end.
            if (touchChanged_[static_cast<size_t>(i)] == frame_) return false;  // began this frame
            const bool cancel = e.type == InputEventType::TouchCancel;
            // An end may carry a last bit of travel, which is added to the frame's delta. A cancel
            // has no position of its own, so the touch stays where it was.
            if (!cancel) {
                t.deltaPosition += e.vector - t.position;
                t.position = e.vector;
            }
            t.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            touchChanged_[static_cast<size_t>(i)] = frame_;
            pointerEvents_.push_back(
                {e.code, cancel ? PointerEventType::Cancel : PointerEventType::Release, t.position, {0, 0}});
            return true;
        }
        case InputEventType::GamepadAxis:
            axes_[static_cast<size_t>(e.code)] = e.value;
            // Every value is stored, but only a push past half way in either direction makes the
            // pad the last device: 0.3 moves the axis and leaves lastDevice_ alone.
            if (std::fabs(e.value) > 0.5f) lastDevice_ = InputDevice::Gamepad;
            return true;
        case InputEventType::GamepadButtonDown:
            if (!Press(pad_[static_cast<size_t>(e.code)])) return false;
            lastDevice_ = InputDevice::Gamepad;
            return true;
        case InputEventType::GamepadButtonUp:
            return Release(pad_[static_cast<size_t>(e.code)]);
        case InputEventType::GamepadConnected:
            padConnected_ = true;
            padLayout_ = e.code >= 0 && e.code <= static_cast<int>(GamepadLayout::Nintendo)
                             ? static_cast<GamepadLayout>(e.code)
                             : GamepadLayout::Xbox;
            return true;
        case InputEventType::GamepadDisconnected:
            padConnected_ = false;
            // No further axis events can be counted on from a pad that has gone, so a stick left
            // at 0.8 would stay there without this.
            axes_.fill(0.0f);
            // The ups go through Process, not straight to Release, so a button pressed in this
            // same frame comes up in the next one. For buttons that are not held the up does
            // nothing.
            for (int b = 0; b < kGamepadButtonCount; ++b)
                Process({InputEventType::GamepadButtonUp, b, {}, 0});
            return true;
        case InputEventType::ReleaseAll:
            ExpandReleaseAll();
            return true;
    }
    return true;
}

// Turns one focus loss into an ordinary up or cancel for each thing held at this point of the
// batch, so the one-change-per-frame rule and the pointer events work as they do for real input.
void InputState::ExpandReleaseAll() {
    // Through Process, so that a key that went down this very frame comes up next frame.
    for (int k = 1; k < kKeyCodeCount; ++k) {
        if (!keys_[static_cast<size_t>(k)].held) continue;
        const KeyCode key = static_cast<KeyCode>(k);
        // Mouse buttons share the key array but need their own event type, so that the widgets
        // hear of the left button. The value 1 marks the up as a cancel, so a widget is told of a
        // cancel and not of a release.
        if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
            Process({InputEventType::MouseButtonUp, k - static_cast<int>(KeyCode::Mouse0), {}, 1.0f});
        else
            Process({InputEventType::KeyUp, k, {}, 0});
    }
    for (int b = 0; b < kGamepadButtonCount; ++b)
        if (pad_[static_cast<size_t>(b)].held) Process({InputEventType::GamepadButtonUp, b, {}, 0});
    // Canceling only marks a touch and leaves it in the list, so the indexes stay valid during the
    // loop. A finger that began in this frame has its cancel deferred to the next.
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].phase != TouchPhase::Ended && touches_[i].phase != TouchPhase::Canceled)
            Process({InputEventType::TouchCancel, touches_[i].fingerId, {}, 0});
}

}  // namespace engine
