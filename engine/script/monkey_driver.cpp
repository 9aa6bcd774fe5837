// The monkey: random input through the input queue, scene after scene.
#include "engine/script/monkey_driver.h"

#include <fmt/format.h>
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_queue.h"
#include "engine/input/key_code.h"
#include "engine/services/application.h"

namespace engine {
namespace {

// Turns a seeded random stream into player input and steps the engine frame by frame while the
// game handles it. Run repeats Event, which draws one weighted action, queues its input through
// wrappers that also fold it into the digest, and then runs at least one frame. Presses that
// outlast their event leave an entry in held_, and RunFrame lets go of each entry once its frame
// has come. Actions that press and lift a button or key ask IsHeld first, so they don't cut such a
// hold short. The generator state and the counts carry over from one run to the next.
enum HeldKind : int { kFinger, kMouse, kKey, kPad, kAxis };

// What one event of the monkey does.
enum class Action : uint8_t {
    // An action's position in this list goes into the digest, so inserting or reordering entries
    // changes the digest of a given seed.
    Tap,        // a finger down and up at one point
    Click,      // the mouse moves there and a button clicks
    Hold,       // a finger stays down on one point for a while
    MouseHold,  // a mouse button stays down for a while
    Drag,       // a finger slides across the screen
    MouseDrag,  // the mouse drags with the left button down
    KeyTap,     // a key down and up
    KeyHold,    // a key stays down (walking, crouching)
    Back,       // the device back key
    Look,       // captured mouse motion
    Wheel,
    Stick,  // a stick turned and kept there for a while
    Trigger,
    PadTap,
    PadHold,
    PadPlug,    // the gamepad comes or goes
    Cancel,     // the system takes a finger away
    FocusLost,  // everything comes up at once
    Type,       // one typed character
};

// A weight counts only relative to the others; a row with 0 would not be drawn, because the roll
// in Event starts at 0.
struct Weighted {
    Action action;
    int weight;
};

// Mostly the pointer (the game is played by touch), then keys and the pad.
constexpr Weighted kActions[] = {
    {Action::Tap, 20},    {Action::Click, 8},     {Action::Hold, 7},    {Action::MouseHold, 2},
    {Action::Drag, 8},    {Action::MouseDrag, 3}, {Action::KeyTap, 12}, {Action::KeyHold, 5},
    {Action::Back, 6},    {Action::Look, 5},      {Action::Wheel, 2},   {Action::Stick, 6},
    {Action::Trigger, 2}, {Action::PadTap, 6},    {Action::PadHold, 2}, {Action::PadPlug, 1},
    {Action::Cancel, 1},  {Action::FocusLost, 1}, {Action::Type, 1},
};

// Summed from the table so that the draw stays in step when a weight changes. The present rows
// give 98, so Tap with 20 comes up about once in five events.
constexpr int TotalWeight() {
    int sum = 0;
    for (const Weighted& w : kActions) sum += w.weight;
    return sum;
}

// The keys a player of this game reaches for; half of the key presses come from here.
constexpr KeyCode kGameKeys[] = {
    KeyCode::W,          KeyCode::A,         KeyCode::S,           KeyCode::D,         KeyCode::Space,
    KeyCode::Return,     KeyCode::Escape,    KeyCode::R,           KeyCode::E,         KeyCode::Q,
    KeyCode::C,          KeyCode::LeftShift, KeyCode::LeftControl, KeyCode::Tab,       KeyCode::Alpha1,
    KeyCode::Alpha2,     KeyCode::Alpha3,    KeyCode::UpArrow,     KeyCode::DownArrow, KeyCode::LeftArrow,
    KeyCode::RightArrow,
};

// Also the size of FreeFinger's array. The ids are added to digest tags that lie 0x10 apart.
constexpr int kFingers = 5;  // ids 0..4, reused as a phone reuses them
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

// Used by the constructor to spread one seed over the four state words. The words differ from each
// other even for seed 0, so the generator cannot start in the all-zero state, which it would never
// leave.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must be 1 to 63: with 0 the right shift would be by 64, which is undefined for a 64-bit value.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// t is not clamped. A drag passes i / steps, so 4 steps give 0.25, 0.5, 0.75 and 1.
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

MonkeyDriver::MonkeyDriver(Engine& engine, MonkeyOptions options)
    : engine_(engine), options_(std::move(options)) {
    // Event takes the event count modulo this value, so 0 would divide by zero.
    assert(options_.eventsPerScene >= 1 && "MonkeyOptions::eventsPerScene must be 1 or more");
    assert(options_.maxFramesBetween >= 1 && "MonkeyOptions::maxFramesBetween must be 1 or more");
    assert(options_.frameSeconds > 0 && "MonkeyOptions::frameSeconds must be above 0");
    list_ = SceneRegistry::ActiveList();
    scenes_ = options_.scenes.empty() ? SceneRegistry::ScenesOf(list_) : options_.scenes;
    // The first switch goes to the scene after the one running now (or to the first).
    const std::string& now = SceneManager::GetActiveScene().name();
    auto at = std::find(scenes_.begin(), scenes_.end(), now);
    // NextScene steps forward before it loads, so the last index stands for a start outside the
    // list: with 5 scenes, 4 + 1 wraps to 0. For an empty list the subtraction wraps around, but
    // NextScene returns before it uses the index.
    sceneIndex_ = at != scenes_.end() ? static_cast<size_t>(at - scenes_.begin()) : scenes_.size() - 1;
    uint64_t x = options_.seed;
    for (uint64_t& s : state_) s = SplitMix(x);
    report_.seed = options_.seed;
    report_.digest = kFnvOffset;
}

MonkeyDriver::~MonkeyDriver() = default;

// ---- the generator ---------------------------------------------------------------

uint64_t MonkeyDriver::Next() {
    // The result comes from the state before it advances. The order below matters: t is saved
    // before state_[1] changes, and later XORs read words that earlier ones have updated.
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

// Gives 0 to n - 1 by scaling instead of a remainder: for n = 4 and top bits 0xC0000000, three
// quarters of the range, the result is 3.
int MonkeyDriver::Below(int n) {
    // Draws nothing, so such a call leaves the random sequence where it was.
    if (n <= 1) return 0;
    // The top 32 bits scaled to n (n is an int, so this never overflows).
    return static_cast<int>(((Next() >> 32) * static_cast<uint64_t>(n)) >> 32);
}

// A float holds 24 bits exactly, so the largest result is (2^24 - 1) / 2^24 and does not round up
// to 1.
float MonkeyDriver::Unit() {
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24);
}

// Scales to the current screen size, so the same draw lands on other pixels at another resolution.
// The braces fix the order of the calls: x is drawn before y.
Vector2 MonkeyDriver::RandomPoint() {
    return {Unit() * static_cast<float>(Screen::width), Unit() * static_cast<float>(Screen::height)};
}

// ---- the digest and the queue ------------------------------------------------------

void MonkeyDriver::Hash(uint64_t value) {
    // Feeds all eight bytes, lowest first, by shifting instead of reading memory, so the digest
    // does not depend on the machine's byte order.
    for (int i = 0; i < 8; ++i) {
        report_.digest ^= (value >> (8 * i)) & 0xff;
        report_.digest *= kFnvPrime;
    }
}

void MonkeyDriver::HashFloat(float value) {
    uint32_t bits = 0;
    // Takes the exact bits, so the smallest difference in a coordinate, or -0 against 0, shows in
    // the digest.
    std::memcpy(&bits, &value, sizeof bits);
    Hash(bits);
}

// Like the wrappers after it, this hashes a tag with the id, then the values, before it queues the
// input. Code that calls InputQueue directly, as some cases in Event do, has to call Hash itself
// or the digest misses that input.
void MonkeyDriver::TouchBegin(int finger, Vector2 at) {
    Hash(0x10 + static_cast<uint64_t>(finger));
    HashFloat(at.x);
    HashFloat(at.y);
    InputQueue::TouchBegin(finger, at);
}

void MonkeyDriver::TouchMove(int finger, Vector2 at) {
    Hash(0x20 + static_cast<uint64_t>(finger));
    HashFloat(at.x);
    HashFloat(at.y);
    InputQueue::TouchMove(finger, at);
}

void MonkeyDriver::TouchEnd(int finger, Vector2 at) {
    Hash(0x30 + static_cast<uint64_t>(finger));
    HashFloat(at.x);
    HashFloat(at.y);
    InputQueue::TouchEnd(finger, at);
}

void MonkeyDriver::TouchCancel(int finger) {
    Hash(0x40 + static_cast<uint64_t>(finger));
    InputQueue::TouchCancel(finger);
}

void MonkeyDriver::MouseMove(Vector2 at) {
    Hash(0x50);
    HashFloat(at.x);
    HashFloat(at.y);
    InputQueue::MouseMove(at);
}

void MonkeyDriver::MouseButton(int button, bool down) {
    Hash((down ? 0x60 : 0x70) + static_cast<uint64_t>(button));
    InputQueue::MouseButton(button, down);
}

void MonkeyDriver::Key(int key, bool down) {
    Hash((down ? 0x1000 : 0x2000) + static_cast<uint64_t>(key));
    if (down)
        InputQueue::KeyDown(static_cast<KeyCode>(key));
    else
        InputQueue::KeyUp(static_cast<KeyCode>(key));
}

void MonkeyDriver::PadButton(int button, bool down) {
    Hash((down ? 0x3000 : 0x4000) + static_cast<uint64_t>(button));
    InputQueue::GamepadButton(static_cast<GamepadButton>(button), down);
}

void MonkeyDriver::PadAxis(int axis, float value) {
    Hash(0x5000 + static_cast<uint64_t>(axis));
    HashFloat(value);
    InputQueue::GamepadAxis(static_cast<GamepadAxis>(axis), value);
}

// ---- held things -------------------------------------------------------------------

bool MonkeyDriver::IsHeld(int kind, int code) const {
    // A tap or drag in progress is not listed in held_; only presses meant to outlast their event
    // are.
    return std::any_of(held_.begin(), held_.end(),
                       [&](const Held& h) { return h.kind == kind && h.code == code; });
}

void MonkeyDriver::Hold(int kind, int code, Vector2 at, int frames) {
    // Holding something again moves its release, sooner or later than before, instead of adding a
    // second entry that would release it twice.
    for (Held& h : held_)
        if (h.kind == kind && h.code == code) {
            h.releaseFrame = report_.frames + frames;
            return;
        }
    // With 100 frames counted and a hold of 5, the entry is due at 105, so five frames run before
    // the release is queued.
    held_.push_back({kind, code, at, report_.frames + frames});
}

// Only queues the input; the caller removes the entry from held_.
void MonkeyDriver::Release(const Held& h) {
    switch (h.kind) {
        case kFinger:
            // A held finger does not move, so it comes up where it went down.
            TouchEnd(h.code, h.at);
            break;
        case kMouse:
            MouseButton(h.code, false);
            break;
        case kKey:
            Key(h.code, false);
            break;
        case kPad:
            PadButton(h.code, false);
            break;
        case kAxis:
            // An axis has no up event; returning to 0 is its release.
            PadAxis(h.code, 0.0f);
            break;
    }
}

void MonkeyDriver::ReleaseDue() {
    auto due = [&](const Held& h) { return h.releaseFrame <= report_.frames; };
    // The frame count stands still between the two passes, so exactly the entries released here
    // are erased below.
    for (const Held& h : held_)
        if (due(h)) Release(h);
    held_.erase(std::remove_if(held_.begin(), held_.end(), due), held_.end());
}

// A finger that is up; when all are down, the one held longest comes up first.
int MonkeyDriver::FreeFinger() {
    int free[kFingers];
    int count = 0;
    for (int f = 0; f < kFingers; ++f)
        if (!IsHeld(kFinger, f)) free[count++] = f;
    if (count > 0) return free[Below(count)];
    // New entries go to the back and erasing keeps the order, so the first finger found is the
    // oldest. There is one to find, because count is 0 only when all five are listed.
    auto oldest = std::find_if(held_.begin(), held_.end(), [](const Held& h) { return h.kind == kFinger; });
    const int f = oldest->code;
    Release(*oldest);
    held_.erase(oldest);
    return f;
}

// In the half that draws from all keys, Below(Mouse0 - 1) ends at Mouse0 - 2, so adding 1 gives
// codes from 1 to Mouse0 - 1 and leaves out 0.
int MonkeyDriver::PickKey() {
    int key = 0;
    if (Below(2) == 0) {
        key = static_cast<int>(kGameKeys[Below(static_cast<int>(std::size(kGameKeys)))]);
    } else {
        // Any key but the mouse buttons, which the mouse actions press.
        key = 1 + Below(static_cast<int>(KeyCode::Mouse0) - 1);
    }
    return key;
}

void MonkeyDriver::LetGoOfEverything() {
    for (const Held& h : held_) Release(h);
    // Cleared before the frames run, or ReleaseDue would release entries a second time as they
    // fall due.
    held_.clear();
    RunFrame();
    RunFrame();
}

// ---- frames and scenes -------------------------------------------------------------

void MonkeyDriver::RunFrame() {
    // The monkey counts real frames: a dialog that stops game time stops nothing here.
    engine_.Frame(options_.frameSeconds);
    ++report_.frames;
    // Makes the digest depend on how inputs are spread over frames. What the scene and quit checks
    // below find stays out of it, since that depends on the game.
    Hash(0xF0);
    const std::string& now = SceneManager::GetActiveScene().name();
    // Searches the list only when the scene changes; a scene entered again is found there and not
    // added twice.
    if (now != lastScene_) {
        lastScene_ = now;
        if (std::find(report_.scenesSeen.begin(), report_.scenesSeen.end(), now) == report_.scenesSeen.end())
            report_.scenesSeen.push_back(now);
    }
    if (Application::IsQuitRequested()) {
        ++report_.quitRequests;
        Application::ClearQuit();
        Log::Info("monkey: the game asked to quit in '{}'; going on", now);
    }
    // Comes after the engine's frame and the count, so a release queued here is input for the next
    // frame.
    ReleaseDue();
    // stop_ is null outside Run, and an empty function means no stop. The flag is read between
    // events, so an action under way still finishes its frames and lifts what it pressed.
    if (stop_ && *stop_ && (*stop_)()) stopped_ = true;
}

void MonkeyDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void MonkeyDriver::NextScene() {
    if (scenes_.empty()) return;
    sceneIndex_ = (sceneIndex_ + 1) % scenes_.size();
    const std::string& name = scenes_[sceneIndex_];
    // The cast keeps bytes above 127 from being sign-extended, which would make the digest differ
    // where char is signed.
    for (char ch : name) Hash(static_cast<unsigned char>(ch));
    // The names are those of the monkey's list, whichever list the game chose since.
    if (SceneRegistry::ActiveList() != list_) SceneRegistry::SetActiveList(list_);
    Log::Info("monkey: loading '{}' after {} events", name, report_.events);
    // Nothing in held_ is released for the switch, so the monkey can go on holding a key or finger
    // into the next scene.
    SceneManager::LoadScene(name);
}

// ---- events ------------------------------------------------------------------------

void MonkeyDriver::Event() {
    // Checked before counting: with 200 events per scene, the first 200 go to the scene already
    // running and the switch comes just ahead of event 201.
    if (report_.events > 0 && report_.events % options_.eventsPerScene == 0) NextScene();
    ++report_.events;

    int roll = Below(TotalWeight());
    Action action = kActions[0].action;
    // Each row takes its weight off the roll until one covers it: 30 passes Tap (30 - 20 = 10) and
    // Click (10 - 8 = 2), then 2 < 7 picks Hold. The roll is below the total, so a row is always
    // found.
    for (const Weighted& w : kActions) {
        if (roll < w.weight) {
            action = w.action;
            break;
        }
        roll -= w.weight;
    }
    Hash(0x100 + static_cast<uint64_t>(action));

    switch (action) {
        case Action::Tap: {
            const int f = FreeFinger();
            const Vector2 p = RandomPoint();
            TouchBegin(f, p);
            // Without this frame the down and the up would be queued for the same one.
            RunFrame();
            TouchEnd(f, p);
            break;
        }
        case Action::Click: {
            // Button 0 three times in four, buttons 1 and 2 once in eight each.
            const int button = Below(4) == 0 ? 1 + Below(2) : 0;
            if (IsHeld(kMouse, button)) break;  // its hold lets go in time
            MouseMove(RandomPoint());
            MouseButton(button, true);
            RunFrame();
            MouseButton(button, false);
            break;
        }
        case Action::Hold: {
            const int f = FreeFinger();
            const Vector2 p = RandomPoint();
            TouchBegin(f, p);
            // 5 to 179 frames, so just under three seconds at 60 frames a second.
            Hold(kFinger, f, p, 5 + Below(175));
            break;
        }
        case Action::MouseHold: {
            const int button = Below(3);
            // Breaking out skips only the press: the event still counts and the frames after the
            // switch still run.
            if (IsHeld(kMouse, button)) break;
            MouseMove(RandomPoint());
            MouseButton(button, true);
            Hold(kMouse, button, {}, 5 + Below(175));
            break;
        }
        case Action::Drag:
        case Action::MouseDrag: {
            const bool mouse = action == Action::MouseDrag;
            if (mouse && IsHeld(kMouse, 0)) break;
            const int f = mouse ? 0 : FreeFinger();
            const Vector2 from = RandomPoint();
            // Half of the drags are short swipes, as a thumb looking around makes.
            const Vector2 to = Below(2) == 0
                                   ? RandomPoint()
                                   : from + Vector2{(Unit() - 0.5f) * 300.0f, (Unit() - 0.5f) * 300.0f};
            // 2 to 8 moves. A short swipe reaches up to 150 pixels along each axis and may end
            // outside the screen.
            const int steps = 2 + Below(7);
            if (mouse) {
                MouseMove(from);
                MouseButton(0, true);
            } else {
                TouchBegin(f, from);
            }
            for (int i = 1; i <= steps; ++i) {
                // Running the frame before the move lets the press be handled at the starting
                // point first. The extra frame after the loop does the same for the last point
                // before the release.
                RunFrame();
                const Vector2 p = Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
                if (mouse)
                    MouseMove(p);
                else
                    TouchMove(f, p);
            }
            RunFrame();
            if (mouse)
                MouseButton(0, false);
            else
                TouchEnd(f, to);
            break;
        }
        case Action::KeyTap: {
            const int key = PickKey();
            if (IsHeld(kKey, key)) break;
            Key(key, true);
            RunFrame();
            Key(key, false);
            break;
        }
        case Action::KeyHold: {
            const int key = PickKey();
            // A key already held gets no second down, but the Hold call below still moves its
            // release to 10 to 239 frames from now.
            if (!IsHeld(kKey, key)) Key(key, true);
            Hold(kKey, key, {}, 10 + Below(230));
            break;
        }
        case Action::Back:
            Hash(0x80);
            InputQueue::BackKey();
            break;
        case Action::Look: {
            const Vector2 d{(Unit() - 0.5f) * 400.0f, (Unit() - 0.5f) * 400.0f};
            Hash(0x90);
            HashFloat(d.x);
            HashFloat(d.y);
            InputQueue::MouseMotion(d);
            break;
        }
        case Action::Wheel: {
            // 1 to 3 steps either way and never 0. Since x is fixed at 0, only y is hashed.
            const Vector2 d{0, static_cast<float>(Below(2) == 0 ? -1 - Below(3) : 1 + Below(3))};
            Hash(0xA0);
            HashFloat(d.y);
            InputQueue::Wheel(d);
            break;
        }
        case Action::Stick: {
            const int axis = Below(4);
            // Stretches 0..1 to -1..1. An axis already held simply jumps to the new value, and its
            // hold time starts again.
            PadAxis(axis, Unit() * 2.0f - 1.0f);
            Hold(kAxis, axis, {}, 10 + Below(170));
            break;
        }
        case Action::Trigger: {
            const int axis = static_cast<int>(GamepadAxis::LeftTrigger) + Below(2);
            PadAxis(axis, Unit());
            Hold(kAxis, axis, {}, 5 + Below(115));
            break;
        }
        case Action::PadTap: {
            const int button = Below(kGamepadButtonCount);
            if (IsHeld(kPad, button)) break;
            PadButton(button, true);
            RunFrame();
            PadButton(button, false);
            break;
        }
        case Action::PadHold: {
            const int button = Below(kGamepadButtonCount);
            if (!IsHeld(kPad, button)) PadButton(button, true);
            Hold(kPad, button, {}, 10 + Below(170));
            break;
        }
        case Action::PadPlug:
            // The pad actions don't look at this flag, so pad input is also queued while the
            // gamepad is away.
            padConnected_ = !padConnected_;
            Hash(padConnected_ ? 0xB1 : 0xB0);
            InputQueue::GamepadConnected(padConnected_);
            break;
        case Action::Cancel: {
            auto finger =
                std::find_if(held_.begin(), held_.end(), [](const Held& h) { return h.kind == kFinger; });
            if (finger != held_.end()) {
                TouchCancel(finger->code);
                // Dropped without Release, so the cancelled finger does not get a TouchEnd as well
                // when its time comes.
                held_.erase(finger);
            } else {
                // With no finger held, one goes down for a frame so that there is something to
                // cancel.
                const int f = FreeFinger();
                TouchBegin(f, RandomPoint());
                RunFrame();
                TouchCancel(f);
            }
            break;
        }
        case Action::FocusLost:
            Hash(0xC0);
            // The entries are dropped without Release, which would queue another up for each of
            // them.
            InputQueue::ReleaseAll();
            // Sticks keep their place; everything pressed has come up.
            held_.erase(
                std::remove_if(held_.begin(), held_.end(), [](const Held& h) { return h.kind != kAxis; }),
                held_.end());
            break;
        case Action::Type: {
            // Printable ASCII, from space (32) to ~ (126).
            const char ch = static_cast<char>(' ' + Below(95));
            Hash(0xD0 + static_cast<uint64_t>(ch));
            InputQueue::Text(std::string_view(&ch, 1));
            break;
        }
    }
    Frames(1 + Below(options_.maxFramesBetween));
}

const MonkeyReport& MonkeyDriver::Run(long long events, const std::function<bool()>& stop) {
    const auto start = std::chrono::steady_clock::now();
    stop_ = &stop;
    stopped_ = false;
    // PadPlug may have left the gamepad off in an earlier run; each run starts with it on.
    if (!padConnected_) {
        padConnected_ = true;
        Hash(0xB1);
        InputQueue::GamepadConnected(true);
    }
    for (long long i = 0; i < events && !stopped_; ++i) Event();
    LetGoOfEverything();
    // The pointer refers to the caller's function, or to the temporary made for the default
    // argument, so it must not be kept after the call.
    stop_ = nullptr;
    // Adds up over runs as the event count does, so the rate in Summary covers them all.
    report_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report_;
}

std::string MonkeyDriver::Summary() const {
    std::string seen;
    for (const std::string& s : report_.scenesSeen) seen += (seen.empty() ? "" : " ") + s;
    // Before the first run seconds is 0, and the rate is given as 0 instead of dividing by it.
    const double perSecond = report_.seconds > 0 ? static_cast<double>(report_.events) / report_.seconds : 0;
    return fmt::format(
        "monkey: seed {}, scene list '{}'\n"
        "monkey: scenes seen: {}\n"
        "monkey: {} events, {} frames, {} quit requests, digest {:016x}, {:.2f} s ({:.0f} events/s)",
        report_.seed, list_, seen, report_.events, report_.frames, report_.quitRequests, report_.digest,
        report_.seconds, perSecond);
}

}  // namespace engine
