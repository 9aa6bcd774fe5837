// The play-script runner.
#include "engine/script/script_runner.h"

#include <fmt/format.h>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/printable_text.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/key_code.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/settings.h"
#include "engine/render/camera.h"
#include "engine/services/clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Gives the reason as a clause that ends the messages "cannot tap 'X': ..." and "cannot press 'X':
// ...", so a new entry should read well after a colon. The "?" is reached only by a value outside
// the listed ones.
const char* TapProblem(TapCheck::Result r) {
    switch (r) {
        case TapCheck::Result::Reachable:
            return "reachable";
        case TapCheck::Result::Inactive:
            return "it is not active";
        case TapCheck::Result::NotInteractable:
            return "it is not interactable";
        case TapCheck::Result::OffScreen:
            return "its centre is off the screen";
        case TapCheck::Result::NothingHit:
            return "nothing under its centre takes a tap";
        case TapCheck::Result::Blocked:
            return "something else is on top of it";
    }
    return "?";
}

// Every loaded object named `name`, active or not, in scene order.
std::vector<GameObject*> ObjectsNamed(const std::string& name) {
    // Names need not be unique, so this returns them all and the callers choose, mostly preferring
    // an active one. The pointers own nothing and are good only as long as the objects are; frames
    // run in between can destroy objects.
    std::vector<GameObject*> out;
    GameObject::ForEachLoadedObject([&](GameObject& g) {
        if (g.name == name) out.push_back(&g);
    });
    return out;
}

}  // namespace

// The log capture is created together with the runner, so expect-log can match lines written from
// here on, before the first command has run. The engine, pilot and display are borrowed and must
// outlive the runner; pilot and display may be null, and the commands that need them then fail
// with a message.
ScriptRunner::ScriptRunner(Engine& engine, float frameSeconds, ScriptPilot* pilot, ScriptDisplay* display)
    : engine_(engine),
      frameSeconds_(frameSeconds),
      pilot_(pilot),
      display_(display),
      log_(std::make_unique<LogCapture>()) {
    // Makes sure the UI system is there before the first frame runs, not only when the first tap
    // asks for it.
    engine_.GetOrAddSystem<UISystem>();
}

ScriptRunner::~ScriptRunner() = default;

// Records the failing line and the message, and returns false so that a check can end with `return
// Fail(...)`. A later call replaces the earlier message.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    failedLine_ = c.line;
    failure_ = fmt::format("line {}: {}: {}", c.line, c.source, message);
    return false;
}

// Runs up to `n` frames of a fixed length, so game time depends on the frame count and not on how
// fast the machine is. Queued input is seen by the game only when a frame runs, which is why the
// input commands call this after each event.
void ScriptRunner::RunFrames(long long n) {
    for (long long i = 0; i < n && !windowClosed_; ++i) {
        // With a display, the display runs the frame in the engine's place and answers false once
        // its window has closed. The flag then makes this loop and later calls do nothing.
        if (!display_) {
            engine_.Frame(frameSeconds_);
        } else if (!display_->Frame(frameSeconds_)) {
            windowClosed_ = true;
        }
    }
}

// Runs the commands in order and stops at the first one that fails, leaving the game as that
// command left it.
bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        if (!Step(c)) return false;
        // Checked after a step that succeeded, because a command whose frames were cut short by
        // the closing window can still return true. This turns that into a failure of the same
        // line.
        if (windowClosed_) return Fail(c, "the window was closed");
    }
    return true;
}

// Carries out one command: true lets the script go on, false means Fail() has recorded why. Short
// checks are done in place, the longer ones in a method of their own.
bool ScriptRunner::Step(const ScriptCommand& c) {
    switch (c.verb) {
        case ScriptVerb::Tap:
            return Tap(c);
        case ScriptVerb::Hold:
            return Hold(c);
        case ScriptVerb::Release:
            return Release(c);
        case ScriptVerb::Toggle:
            return Toggle(c);
        case ScriptVerb::Slide:
            return Slide(c);
        case ScriptVerb::Key:
            return Key(c);
        case ScriptVerb::Wait:
            // Rounded, not cut off, because the frame length is a float. With frames of 1/60 s, 1
            // s divided by the stored length comes to about 59.999997, which truncation would make
            // 59 frames instead of 60.
            RunFrames(std::llround(c.number / frameSeconds_));
            return true;
        case ScriptVerb::Frames:
            RunFrames(static_cast<long long>(c.number));
            return true;
        case ScriptVerb::ExpectScene: {
            const std::string& now = SceneManager::GetActiveScene().name();
            return now == c.name ? true
                                 : Fail(c, fmt::format("expected scene '{}', found '{}'", c.name, now));
        }
        case ScriptVerb::ExpectActive:
            return ExpectActive(c, true);
        case ScriptVerb::ExpectInactive:
            return ExpectActive(c, false);
        case ScriptVerb::ExpectGone: {
            const size_t left = ObjectsNamed(c.name).size();
            return left == 0 ? true
                             : Fail(c, fmt::format("expected no object named '{}', found {}", c.name, left));
        }
        case ScriptVerb::ExpectCount: {
            long long active = 0;
            // Counts only objects active in the hierarchy, so a parent that is switched off takes
            // its children out of the count. Expecting 0 passes when no such object is loaded at
            // all, unlike expect-inactive.
            for (GameObject* g : ObjectsNamed(c.name)) active += g->activeInHierarchy() ? 1 : 0;
            const long long wanted = std::llround(c.number);
            return active == wanted ? true
                                    : Fail(c, fmt::format("expected {} active objects named '{}', found {}",
                                                          wanted, c.name, active));
        }
        case ScriptVerb::ExpectText:
            return ExpectText(c);
        case ScriptVerb::ExpectPref:
            return ExpectPref(c);
        case ScriptVerb::ExpectNoPref:
            return !Prefs::HasKey(c.name)
                       ? true
                       : Fail(c, fmt::format("expected no key '{}', found {}", c.name,
                                             PrefsStore::FormatEntry(*[&] {
                                                 static PrefsEntry e;
                                                 for (const PrefsEntry& x : Prefs::Store().Entries())
                                                     if (x.key == c.name) e = x;
                                                 return &e;
                                             }())));
        case ScriptVerb::ExpectTimescale:
            // A small margin, since the time scale and the number read from the script need not be
            // the same to the last bit.
            return std::fabs(Time::timeScale - c.number) < 1e-4
                       ? true
                       : Fail(c, fmt::format("expected time scale {}, found {}", c.number, Time::timeScale));
        case ScriptVerb::ExpectLog:
            return ExpectLog(c);
        case ScriptVerb::SetPref:
            return SetPref(c);
        case ScriptVerb::SetDate:
            return SetDate(c);
        case ScriptVerb::WaitActive:
            return WaitActive(c);
        case ScriptVerb::PlayUntil:
            return PlayUntil(c);
        case ScriptVerb::Screenshot:
            return Screenshot(c);
        case ScriptVerb::Look:
            return Look(c);
        case ScriptVerb::ExpectAngle:
            return ExpectAngle(c);
        case ScriptVerb::ExpectPosition:
            return ExpectPosition(c);
        case ScriptVerb::Pad:
            return Pad(c);
        case ScriptVerb::Stick:
            return Stick(c);
        case ScriptVerb::PadPlug:
            // The connection is only queued here; the frame after it lets the game take notice
            // before the next command runs.
            InputQueue::GamepadConnected(c.on, static_cast<GamepadLayout>(c.button));
            RunFrames(1);
            return true;
        case ScriptVerb::Drag:
            return Drag(c);
        case ScriptVerb::ExpectNumber:
            return ExpectNumber(c);
        case ScriptVerb::Remember:
            return Remember(c);
        case ScriptVerb::ExpectChange:
            return ExpectChange(c);
        case ScriptVerb::ExpectFocus: {
            // Passes only when a widget holds the focus and has this very name. The message tells
            // the two failures apart: focus elsewhere, or no focus at all.
            const Selectable* focused = engine_.GetOrAddSystem<UISystem>().focus().focused();
            if (focused && focused->name() == c.name) return true;
            return Fail(c, focused ? fmt::format("the focus ring is on '{}'", focused->name())
                                   : std::string("the focus ring is not up"));
        }
    }
    return true;
}

// Press 0 runs both halves, 1 only the first and -1 only the second. Each half gets a frame of its
// own, so the game sees the button down for a frame before it comes up.
bool ScriptRunner::Pad(const ScriptCommand& c) {
    const auto button = static_cast<GamepadButton>(c.button);
    if (c.press >= 0) {
        InputQueue::GamepadButton(button, true);
        RunFrames(1);
    }
    if (c.press <= 0) {
        InputQueue::GamepadButton(button, false);
        RunFrames(1);
    }
    return true;
}

// Sets both axes before the one frame runs, so the game never sees a half-moved stick. Nothing
// here brings the stick back to the centre; a script does that with another stick command. A name
// other than "left" means the right stick.
bool ScriptRunner::Stick(const ScriptCommand& c) {
    const bool left = c.name == "left";
    InputQueue::GamepadAxis(left ? GamepadAxis::LeftX : GamepadAxis::RightX, static_cast<float>(c.x));
    InputQueue::GamepadAxis(left ? GamepadAxis::LeftY : GamepadAxis::RightY, static_cast<float>(c.y));
    RunFrames(1);
    return true;
}

// Moves one finger in a straight line from one point to another over the given seconds. The points
// are fractions of the screen, so a script works at different window sizes: 0.5, 0.25 on a 1280 by
// 720 screen is the pixel (640, 180).
bool ScriptRunner::Drag(const ScriptCommand& c) {
    const Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    const Vector2 from = Vector2{static_cast<float>(c.x), static_cast<float>(c.y)} * screen;
    const Vector2 to = Vector2{static_cast<float>(c.x2), static_cast<float>(c.y2)} * screen;
    // At least one move, so a drag of 0 seconds still reaches its end and the division below has
    // no zero divisor.
    const long long frames = std::max(1LL, std::llround(c.number / frameSeconds_));
    // A new number for each touch, so it cannot be mistaken for a finger that an earlier hold
    // still keeps down.
    const int finger = nextFinger_++;
    InputQueue::TouchBegin(finger, from);
    RunFrames(1);
    // Counts from 1 so that the last move lands on the end point: with 4 frames `t` is 0.25, 0.5,
    // 0.75 and 1. With the press and the lift, the drag takes `frames` + 2 frames.
    for (long long i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        InputQueue::TouchMove(finger, from + (to - from) * t);
        RunFrames(1);
    }
    InputQueue::TouchEnd(finger, to);
    RunFrames(1);
    return true;
}

// Measures one number of the running game, described as KIND or KIND:NAME. On success it sets
// `value`; on failure it returns false with the cause in `why` and leaves `value` as it was. It
// does not call Fail() itself, so expect-number, remember and expect-change share it and report on
// their own line.
bool ScriptRunner::Probe(const std::string& probe, double& value, std::string& why) {
    const size_t colon = probe.find(':');
    // Splits at the first colon, so the name may hold further colons. Without a colon the whole
    // text is the kind and the name is empty, as for "fov".
    const std::string kind = probe.substr(0, colon);
    const std::string name = colon == std::string::npos ? std::string() : probe.substr(colon + 1);
    if (kind == "fov") {
        Camera* cam = Camera::main();
        if (!cam) return why = "there is no main camera", false;
        value = cam->fieldOfView;
        return true;
    }
    if (kind == "music-volume" || kind == "volume") {
        AudioSystem* audio = AudioSystem::current();
        // Volumes can be read only from the null backend, which keeps records of what was played.
        // With a different backend, or no audio system, the probe fails instead of giving a
        // made-up number.
        auto* silent = audio ? dynamic_cast<NullAudioBackend*>(&audio->backend()) : nullptr;
        if (!silent) return why = "this run's sound is not the silent backend that keeps a record", false;
        if (kind == "music-volume") {
            const AudioRecord* music = silent->music();
            if (!music) return why = "no music is playing", false;
            value = music->lastVolume;
            return true;
        }
        const auto& records = silent->records();
        // Goes from the newest record back, so when one source has several sounds playing the
        // latest decides. Music and sounds that have ended are passed over.
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (!it->music && it->playing() && it->source == name) {
                value = it->lastVolume;
                return true;
            }
        return why = fmt::format("nothing is playing from '{}'", name), false;
    }
    GameObject* found = nullptr;
    // The first object is the fallback and each active one replaces it, so the last active object
    // of that name is measured, or the first one when none is active.
    for (GameObject* g : ObjectsNamed(name))
        if (!found || g->activeInHierarchy()) found = g;
    if (!found) return why = fmt::format("no object named '{}'", name), false;
    if (kind == "yaw") {
        value = found->transform().eulerAngles().y;
        return true;
    }
    if (kind == "pitch") {
        // Pitch is the angle of the object's forward direction above the horizon, so looking up is
        // positive: a forward y of 0.5 gives 30 degrees. Taking it from the direction avoids the
        // jump from 0 to 360 that an Euler angle can have.
        const Vector3 forward = found->transform().rotation() * Vector3(0, 0, 1);
        // Rounding can push the y of a unit vector just past 1, and asin would then give NaN,
        // which fails each comparison. The clamp keeps it in range.
        value = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * 57.29577951308232;
        return true;
    }
    if (kind == "height") {
        value = found->transform().position().y;
        return true;
    }
    if (kind == "alpha") {
        const Graphic* g = found->GetComponent<Graphic>();
        if (!g) return why = fmt::format("'{}' is not a widget with a colour", name), false;
        value = g->color.a;
        return true;
    }
    // The kinds left are sides of the widget's screen rectangle, so the object has to have a
    // RectTransform; a plain 3D object is refused.
    auto* rect = dynamic_cast<RectTransform*>(&found->transform());
    if (!rect) return why = fmt::format("'{}' is not a widget", name), false;
    const Rect r = rect->GetScreenRect();
    value = kind == "rect-x" ? r.x : kind == "rect-y" ? r.y : kind == "rect-w" ? r.width : r.height;
    return true;
}

bool ScriptRunner::ExpectNumber(const ScriptCommand& c) {
    double value = 0;
    std::string why;
    if (!Probe(c.name, value, why)) return Fail(c, why);
    // The tolerance is inclusive: with 0, only an exactly equal value passes.
    if (std::fabs(value - c.number) <= c.tolerance) return true;
    return Fail(c,
                fmt::format("expected {} = {} (within {}), found {}", c.name, c.number, c.tolerance, value));
}

bool ScriptRunner::Remember(const ScriptCommand& c) {
    double value = 0;
    std::string why;
    if (!Probe(c.name, value, why)) return Fail(c, why);
    // Stored under the whole probe text, so expect-change must spell it the same way. Remembering
    // it again replaces the old value and starts the comparison afresh.
    remembered_[c.name] = value;
    return true;
}

// Measures the same probe again and compares the difference, new minus remembered, with the
// expected change. The remembered value is kept, so several expect-change lines can measure from
// one starting point.
bool ScriptRunner::ExpectChange(const ScriptCommand& c) {
    auto it = remembered_.find(c.name);
    if (it == remembered_.end())
        return Fail(c, fmt::format("'{}' was not remembered (remember it first)", c.name));
    double value = 0;
    std::string why;
    if (!Probe(c.name, value, why)) return Fail(c, why);
    double change = value - it->second;
    // Going from 350 to 10 degrees is a raw change of -340; the remainder makes it 20. The result
    // lies within -180 to 180, so a real turn of 270 reads as -90, and larger turns have to be
    // checked in steps.
    if (c.name.rfind("yaw:", 0) == 0) change = std::remainder(change, 360.0);  // the short way round
    if (std::fabs(change - c.number) <= c.tolerance) return true;
    return Fail(c, fmt::format("expected {} to change by {} (within {}), it changed by {} ({} to {})", c.name,
                               c.number, c.tolerance, change, it->second, value));
}

bool ScriptRunner::SetDate(const ScriptCommand& c) {
    // The year is settled before the day is checked because the length of February depends on it:
    // day 29 of month 2 fails in 2023 and passes in 2024.
    const int year = c.year != 0 ? c.year : Clock::Year();
    if (c.day > Clock::DaysInMonth(c.month, year))
        return Fail(c, fmt::format("{} has no {} {}", year, c.day, c.month == 2 ? "February" : "such day"));
    Clock::SetTestDate(c.day, c.month, year);
    return true;
}

bool ScriptRunner::Screenshot(const ScriptCommand& c) {
    // Only a run with a display has a picture to save; headless runs fail here and not with an
    // empty file.
    if (!display_) return Fail(c, "this run has no window to take a picture of (leave out --headless)");
    std::string why;
    return display_->Screenshot(c.text, why) ? true : Fail(c, why);
}

// Finds the first usable widget among the objects of that name, or records the failure and returns
// null, so callers only have to return false. `kind` is just a word for the message; callers that
// need a toggle or a slider check the type themselves. With `needInteractable` false a greyed-out
// widget is accepted too.
Selectable* ScriptRunner::FindSelectable(const ScriptCommand& c, const char* kind, bool needInteractable) {
    std::vector<GameObject*> named = ObjectsNamed(c.name);
    if (named.empty()) {
        Fail(c, fmt::format("no object named '{}'", c.name));
        return nullptr;
    }
    Selectable* inactive = nullptr;
    for (GameObject* g : named) {
        for (Selectable* s : g->GetComponents<Selectable>()) {
            // A widget that cannot be used is remembered, not refused at once, because a later
            // object of the same name may be usable. It serves the message if none is.
            if (!s->isActiveAndEnabled()) {
                inactive = s;
                continue;
            }
            if (needInteractable && !s->IsInteractable()) {
                inactive = s;
                continue;
            }
            return s;
        }
    }
    // Tells a widget that exists but cannot be used from an object that has no such widget, since
    // the two point to different mistakes in a script.
    if (inactive)
        Fail(c, fmt::format("the {} '{}' is there but {}", kind, c.name,
                            inactive->isActiveAndEnabled() ? "not interactable" : "not active"));
    else
        Fail(c, fmt::format("'{}' is not a {}", c.name, kind));
    return nullptr;
}

// Taps like a player: asks the UI system whether a touch would reach the target, then presses and
// lifts at the point it gave. A covered button therefore fails the script instead of being clicked
// through. The press and the lift get a frame each, so the game sees two separate events.
bool ScriptRunner::TapAt(const ScriptCommand& c, Selectable& target) {
    TapCheck check = engine_.GetOrAddSystem<UISystem>().CheckTap(target);
    if (!check.reachable()) {
        if (check.result == TapCheck::Result::Blocked && check.blocker)
            return Fail(c, fmt::format("'{}' gets the tap instead: it is on top of '{}'", check.blocker->name,
                                       c.name));
        return Fail(c, fmt::format("cannot tap '{}': {}", c.name, TapProblem(check.result)));
    }
    const int finger = nextFinger_++;
    InputQueue::TouchBegin(finger, check.point);
    RunFrames(1);
    InputQueue::TouchEnd(finger, check.point);
    RunFrames(1);
    return true;
}

bool ScriptRunner::Tap(const ScriptCommand& c) {
    Selectable* s = FindSelectable(c, "button", true);
    // A null result has already recorded its failure, so returning false is enough.
    return s && TapAt(c, *s);
}

bool ScriptRunner::Hold(const ScriptCommand& c) {
    // Held fingers are kept by name, one for each. A second hold would overwrite the first
    // finger's number, and no release could then lift it.
    if (heldFingers_.count(c.name)) return Fail(c, fmt::format("'{}' is already held", c.name));
    Selectable* s = FindSelectable(c, "button", true);
    if (!s) return false;
    TapCheck check = engine_.GetOrAddSystem<UISystem>().CheckTap(*s);
    if (!check.reachable()) {
        if (check.result == TapCheck::Result::Blocked && check.blocker)
            return Fail(c, fmt::format("'{}' gets the press instead: it is on top of '{}'",
                                       check.blocker->name, c.name));
        return Fail(c, fmt::format("cannot press '{}': {}", c.name, TapProblem(check.result)));
    }
    // Queues the press only. The finger stays down through the following commands until a release
    // of the same name looks its number up here.
    const int finger = nextFinger_++;
    heldFingers_[c.name] = finger;
    InputQueue::TouchBegin(finger, check.point);
    RunFrames(1);
    return true;
}

// Lifts the finger that hold put down. It needs no reachable or interactable button, because the
// press itself may have disabled, covered or removed it, and the finger has to come up all the
// same.
bool ScriptRunner::Release(const ScriptCommand& c) {
    auto it = heldFingers_.find(c.name);
    if (it == heldFingers_.end()) return Fail(c, fmt::format("'{}' is not held (hold it first)", c.name));
    Vector2 point{0, 0};
    if (Selectable* s = FindSelectable(c, "button", false)) {
        // Takes the button's centre as it is now, so a button that moved while held is released
        // where it stands. If it is gone, the point stays at (0, 0).
        point = UISystem::ScreenCenterOf(*static_cast<RectTransform*>(&s->transform()));
    } else {
        failure_.clear();  // a button that vanished while held still lets go
    }
    InputQueue::TouchEnd(it->second, point);
    // Erased only after its finger number has been used above; from then on the name can be held
    // again.
    heldFingers_.erase(it);
    RunFrames(1);
    return true;
}

// Brings the toggle to the wanted state and does not just flip it: one already there gets no tap,
// so the line can be repeated without harm.
bool ScriptRunner::Toggle(const ScriptCommand& c) {
    Selectable* s = FindSelectable(c, "toggle", true);
    if (!s) return false;
    // The namespace is spelled out because inside this class plain `Toggle` means the method.
    auto* t = dynamic_cast<engine::Toggle*>(s);
    if (!t) return Fail(c, fmt::format("'{}' is not a toggle", c.name));
    if (t->isOn() == c.on) return true;
    if (!TapAt(c, *t)) return false;
    // Looks at the state after the tap, so a toggle that took the touch but did not change fails
    // here and not in some later check.
    return t->isOn() == c.on
               ? true
               : Fail(c, fmt::format("the toggle stayed {} after a tap", t->isOn() ? "on" : "off"));
}

// Sets a slider by touching its track, then checks where it ended up. The value goes through the
// slider's own input handling and is never written directly.
bool ScriptRunner::Slide(const ScriptCommand& c) {
    Selectable* s = FindSelectable(c, "slider", true);
    if (!s) return false;
    auto* slider = dynamic_cast<engine::Slider*>(s);
    if (!slider) return Fail(c, fmt::format("'{}' is not a slider", c.name));
    const float target = static_cast<float>(c.number);
    // Refused up front, because a touch cannot put the slider beyond its ends.
    if (target < slider->minValue() || target > slider->maxValue())
        return Fail(c, fmt::format("{} is outside the slider's range {}..{}", target, slider->minValue(),
                                   slider->maxValue()));
    TapCheck check = engine_.GetOrAddSystem<UISystem>().CheckTap(*slider);
    // Only a covering object stops the slide here. The touch goes to the value's place on the
    // track and not to the centre that was checked, so the final comparison decides whether it
    // worked.
    if (!check.reachable() && check.result == TapCheck::Result::Blocked)
        return Fail(
            c, fmt::format("'{}' is covered by '{}'", c.name, check.blocker ? check.blocker->name : "?"));
    // Press where the value lies on the track, as a finger would.
    const Vector2 point = slider->ScreenPointForValue(target);
    const int finger = nextFinger_++;
    InputQueue::TouchBegin(finger, point);
    RunFrames(1);
    InputQueue::TouchEnd(finger, point);
    RunFrames(1);
    // A touch falls on a point of the track, so a continuous slider may be off by 1% of its range:
    // 0.01 on 0..1, or 1 on 0..100. Whole-number sliders must match, and the extra 1e-5 only
    // covers float rounding.
    const float tolerance = slider->wholeNumbers() ? 0.0f : (slider->maxValue() - slider->minValue()) * 0.01f;
    if (std::fabs(slider->value() - target) > tolerance + 1e-5f)
        return Fail(c, fmt::format("expected the slider at {}, found {}", target, slider->value()));
    return true;
}

bool ScriptRunner::Key(const ScriptCommand& c) {
    KeyCode key = ParseKeyCode(c.name);
    if (key == KeyCode::None) return Fail(c, fmt::format("unknown key '{}'", c.name));
    // A frame after each half keeps key down and key up apart. With `down` alone the key stays
    // held through the commands that follow, until an `up` line for it.
    if (c.press >= 0) {
        InputQueue::KeyDown(key);
        RunFrames(1);
    }
    if (c.press <= 0) {
        InputQueue::KeyUp(key);
        RunFrames(1);
    }
    return true;
}

// One active object is enough to count as active, so expect-inactive needs all objects of that
// name to be inactive. A name that is not loaded fails both ways; expect-gone is the check for
// that.
bool ScriptRunner::ExpectActive(const ScriptCommand& c, bool wantActive) {
    std::vector<GameObject*> named = ObjectsNamed(c.name);
    if (named.empty()) return Fail(c, fmt::format("no object named '{}'", c.name));
    bool anyActive = false;
    for (GameObject* g : named) anyActive = anyActive || g->activeInHierarchy();
    if (anyActive == wantActive) return true;
    return Fail(c, fmt::format("expected '{}' {}, found it {}", c.name, wantActive ? "active" : "inactive",
                               anyActive ? "active" : "inactive"));
}

bool ScriptRunner::WaitActive(const ScriptCommand& c) {
    auto active = [&] {
        for (GameObject* g : ObjectsNamed(c.name))
            if (g->activeInHierarchy()) return true;
        return false;
    };
    // Uses the steady clock, so a change of the system time cannot shorten or stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(c.number);
    // Tests the object before the deadline, so one that is active already passes without running a
    // frame, even with 0 seconds. If the window closes, the loop ends and this returns true; Run()
    // then reports the closed window.
    while (!active() && !windowClosed_) {
        if (std::chrono::steady_clock::now() > deadline)
            return Fail(c, fmt::format("'{}' did not become active within {} s", c.name, c.number));
        RunFrames(1);
        // The frames are cheap; give the loading worker the processor instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Lets the pilot play, one step before each frame, until it reports the goal or the time is used
// up. Begin and End are paired on each way out of the loop, so the pilot does not keep the
// controls after this line.
bool ScriptRunner::PlayUntil(const ScriptCommand& c) {
    if (!pilot_) return Fail(c, "this run has no player to hand the controls to");
    pilot_->Begin(c.name);
    const long long frames = std::llround(c.number / frameSeconds_);
    bool met = false;
    for (long long f = 0; f < frames && !met && !windowClosed_; ++f) {
        met = pilot_->Step(frameSeconds_);
        // No frame follows the step that met the goal, so the script goes on from the state in
        // which it was met, apart from the one frame after End.
        if (!met) RunFrames(1);
    }
    pilot_->End();
    RunFrames(1);  // the pilot's letting go reaches the game
    if (met) return true;
    return Fail(c, fmt::format("{} did not happen within {} s of play", c.name, c.number));
}

bool ScriptRunner::ExpectText(const ScriptCommand& c) {
    std::vector<GameObject*> named = ObjectsNamed(c.name);
    if (named.empty()) return Fail(c, fmt::format("no object named '{}'", c.name));
    const Text* found = nullptr;
    for (GameObject* g : named) {
        const Text* t = g->GetComponent<Text>();
        // Prefers the first active object that has a text; if none is active, the first text found
        // is compared, so hidden labels can be checked too. The comparison is exact, including
        // case and spaces.
        if (t && (!found || g->activeInHierarchy())) found = t;
        if (t && g->activeInHierarchy()) break;
    }
    if (!found) return Fail(c, fmt::format("'{}' has no text", c.name));
    if (found->text == c.text) return true;
    return Fail(c, fmt::format("expected '{}', found '{}'", c.text, found->text));
}

bool ScriptRunner::Look(const ScriptCommand& c) {
    // Sends the same motion before each frame, so the total turn grows with the frame count: 4
    // pixels over 30 frames is 120 pixels of mouse travel.
    for (long long i = 0; i < static_cast<long long>(c.number); ++i) {
        InputQueue::MouseMotion(Vector2{static_cast<float>(c.lookX), static_cast<float>(c.lookY)});
        RunFrames(1);
    }
    return true;
}

namespace {

// The active widget of that name (the first one when none is active), or null.
RectTransform* WidgetNamed(const std::string& name) {
    RectTransform* found = nullptr;
    for (GameObject* g : ObjectsNamed(name)) {
        // Objects of that name with a plain transform are passed over, and the search ends at the
        // first active widget.
        auto* rt = dynamic_cast<RectTransform*>(&g->transform());
        if (rt && (!found || g->activeInHierarchy())) found = rt;
        if (rt && g->activeInHierarchy()) break;
    }
    return found;
}

}  // namespace

bool ScriptRunner::ExpectAngle(const ScriptCommand& c) {
    RectTransform* widget = WidgetNamed(c.name);
    if (!widget) return Fail(c, fmt::format("no widget named '{}'", c.name));
    // The turn on the screen: the angle of the widget's own x axis, counter-clockwise.
    const std::array<Vector2, 4> corners = widget->GetScreenCorners();
    const Vector2 x = corners[3] - corners[0];
    const double turn = std::atan2(x.y, x.x) * 57.29577951308232;
    // Compares angles around the circle: expecting 350 and finding -8 gives -358, which becomes 2
    // degrees off. fmod keeps the sign of its input, so both corrections below are needed to bring
    // the result into the range from -180 to 180.
    double off = std::fmod(turn - c.number, 360.0);
    if (off > 180) off -= 360;
    if (off <= -180) off += 360;
    if (std::fabs(off) <= c.tolerance) return true;
    return Fail(c, fmt::format("expected '{}' turned {} degrees (within {}), found {:.1f}", c.name, c.number,
                               c.tolerance, turn));
}

bool ScriptRunner::ExpectPosition(const ScriptCommand& c) {
    RectTransform* widget = WidgetNamed(c.name);
    if (!widget) return Fail(c, fmt::format("no widget named '{}'", c.name));
    const Vector2 at = widget->GetScreenCenter();
    // Each axis is checked by itself, so the allowed area is a square: within 5 pixels, a widget 5
    // off both ways, about 7 in a straight line, still passes.
    if (std::fabs(at.x - c.number) <= c.tolerance && std::fabs(at.y - c.number2) <= c.tolerance) return true;
    return Fail(c, fmt::format("expected '{}' at ({}, {}) within {} pixels, found ({:.1f}, {:.1f})", c.name,
                               c.number, c.number2, c.tolerance, at.x, at.y));
}

bool ScriptRunner::ExpectPref(const ScriptCommand& c) {
    PrefsEntry expected{.key = c.name,
                        .kind = c.prefIsString ? PrefsKind::String : PrefsKind::Int,
                        .intValue = c.prefInt,
                        .textValue = c.prefString};
    // Both sides are compared in the store's own written form, which is also what the message
    // shows, so a failure prints exactly the two texts that differed.
    const std::string want = PrefsStore::FormatEntry(expected);
    for (const PrefsEntry& e : Prefs::Store().Entries())
        if (e.key == c.name) {
            std::string have = PrefsStore::FormatEntry(e);
            return have == want ? true : Fail(c, fmt::format("expected {}, found {}", want, have));
        }
    return Fail(c, fmt::format("expected {}, found no key '{}'", want, c.name));
}

bool ScriptRunner::ExpectLog(const ScriptCommand& c) {
    // Takes the captured lines afresh, then searches from the mark on. A match at index 7 moves
    // the mark to 8; a failure leaves it where it was.
    std::vector<LogLine> lines = log_->Lines();
    for (size_t i = logMark_; i < lines.size(); ++i)
        if (lines[i].text.find(c.text) != std::string::npos) {
            // The next expect-log looks after this line: several after one stretch of
            // play check that their lines came, and in that order.
            logMark_ = i + 1;
            return true;
        }
    // The sizes are unsigned, so the min keeps the subtraction from wrapping round to a huge count
    // if the mark lies past the end.
    return Fail(c, fmt::format("no log line with '{}' after the last expect-log's ({} lines looked at)",
                               c.text, lines.size() - std::min(logMark_, lines.size())));
}

bool ScriptRunner::SetPref(const ScriptCommand& c) {
    // A setting goes in the way the settings screen puts it, so whoever applies it (the
    // touch controls, the sound, the window) hears of it at once. It is stored as written,
    // out of range too, so that a script can stage a damaged one.
    const bool setting = std::string_view(c.name).starts_with(settings::kPrefix);
    if (c.prefIsString && setting)
        Settings::SetString(c.name, c.prefString);
    else if (c.prefIsString)
        Prefs::SetString(c.name, c.prefString);
    else if (setting)
        Settings::SetInt(c.name, c.prefInt);
    else
        Prefs::SetInt(c.name, c.prefInt);
    // Written once the store has committed the value: a run killed after this line keeps it.
    Log::Info("SCRIPT: set-pref {} {} stored", c.name, c.text);
    return true;
}

// Runs parsed commands and returns 0 when all of them passed or 1 at the first failure, whose line
// and cause go to stderr. Runner state such as held fingers, remembered values and the log mark
// lasts for this one call.
int RunScript(Engine& engine, const std::vector<ScriptCommand>& commands, const std::string& path,
              float frameSeconds, ScriptPilot* pilot, ScriptDisplay* display) {
    ScriptRunner runner(engine, frameSeconds, pilot, display);
    if (!runner.Run(commands)) {
        std::fprintf(stderr, "ridgefire: script %s failed at %s\n", PrintableText(path).c_str(),
                     PrintableText(runner.failure()).c_str());
        return 1;
    }
    return 0;
}

// Reads and parses the whole file before a command runs, so a mistake on the last line stops the
// script before it has touched the game. That returns 2, which tells a bad script from a failed
// one (1).
int RunScriptFile(Engine& engine, const std::string& path, float frameSeconds, ScriptPilot* pilot) {
    std::string error;
    auto commands = LoadScriptFile(path, error);
    if (!commands) {
        std::fprintf(stderr, "ridgefire: %s\n", error.c_str());
        return 2;
    }
    return RunScript(engine, *commands, path, frameSeconds, pilot);
}

}  // namespace engine
