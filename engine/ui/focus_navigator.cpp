// The focus ring's moves, presses and drawing.
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

constexpr double kStickFirstRepeat = 0.45;  // seconds before a held stick moves again
constexpr double kStickRepeat = 0.15;
constexpr float kStickPush = 0.6f;  // how far the stick goes before it counts
constexpr Color kRingColor{1.0f, 0.82f, 0.25f, 1.0f};

bool ShiftHeld() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

}  // namespace

bool FocusNavigator::Wanted() const {
    using B = GamepadButton;
    if (shown_ || steering_ || Input::GetKeyDown(KeyCode::Tab)) return true;
    for (B b : {B::DPadLeft, B::DPadRight, B::DPadUp, B::DPadDown, B::South, B::East})
        if (Input::GetGamepadButtonDown(b)) return true;
    const Vector2 stick = Input::leftStick();
    return std::fabs(stick.x) >= kStickPush || std::fabs(stick.y) >= kStickPush;
}

Selectable* FocusNavigator::focused() const {
    return shown_ ? focused_.get() : nullptr;
}

void FocusNavigator::Focus(Selectable* s) {
    focused_ = s;
    shown_ = steering_ = s != nullptr;
}

bool FocusNavigator::StickRepeat(Vector2 direction) {
    const double now = Time::realtimeSinceStartup;
    if (direction.x == 0 && direction.y == 0) {
        stickHeld_ = direction;
        return false;
    }
    if (direction != stickHeld_) {
        stickHeld_ = direction;
        stickNext_ = now + kStickFirstRepeat;
        return true;
    }
    if (now < stickNext_) return false;
    stickNext_ = now + kStickRepeat;
    return true;
}

FocusNavigator::Move FocusNavigator::ReadMove() {
    using B = GamepadButton;
    if (Input::GetGamepadButtonDown(B::DPadLeft)) return Move::Left;
    if (Input::GetGamepadButtonDown(B::DPadRight)) return Move::Right;
    if (Input::GetGamepadButtonDown(B::DPadUp)) return Move::Up;
    if (Input::GetGamepadButtonDown(B::DPadDown)) return Move::Down;
    const Vector2 stick = Input::leftStick();
    Vector2 pushed{0, 0};
    if (std::fabs(stick.x) >= kStickPush && std::fabs(stick.x) >= std::fabs(stick.y))
        pushed.x = stick.x > 0 ? 1.0f : -1.0f;
    else if (std::fabs(stick.y) >= kStickPush)
        pushed.y = stick.y > 0 ? 1.0f : -1.0f;
    if (StickRepeat(pushed)) {
        if (pushed.x < 0) return Move::Left;
        if (pushed.x > 0) return Move::Right;
        return pushed.y > 0 ? Move::Up : Move::Down;
    }
    if (Input::GetKeyDown(KeyCode::Tab)) return ShiftHeld() ? Move::Previous : Move::Next;
    // The arrows steer the ring only once the keyboard has put it up (the screens'
    // own arrow keys, such as the gun shop's browsing, keep them otherwise).
    if (shown_) {
        if (Input::GetKeyDown(KeyCode::LeftArrow)) return Move::Left;
        if (Input::GetKeyDown(KeyCode::RightArrow)) return Move::Right;
        if (Input::GetKeyDown(KeyCode::UpArrow)) return Move::Up;
        if (Input::GetKeyDown(KeyCode::DownArrow)) return Move::Down;
    }
    return Move::None;
}

const FocusNavigator::Candidate* FocusNavigator::Find(const std::vector<Candidate>& candidates,
                                                      const Selectable* s) {
    for (const Candidate& c : candidates)
        if (c.selectable == s) return &c;
    return nullptr;
}

std::vector<const FocusNavigator::Candidate*> FocusNavigator::ReadingOrder(
    const std::vector<Candidate>& candidates) {
    std::vector<const Candidate*> order;
    for (const Candidate& c : candidates) order.push_back(&c);
    // Top to bottom (y grows up), then left to right; centres within a few pixels share a row.
    std::stable_sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) {
        const Vector2 ca = a->screenRect.center(), cb = b->screenRect.center();
        if (std::fabs(ca.y - cb.y) > 8) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return order;
}

Selectable* FocusNavigator::FirstFocus(const std::vector<Candidate>& candidates) {
    // The screen's main button when it names one, else the first widget in reading order.
    for (const Candidate& c : candidates)
        if (c.selectable->firstFocus) return c.selectable;
    return ReadingOrder(candidates).front()->selectable;
}

void FocusNavigator::MoveFocus(Move move, const std::vector<Candidate>& candidates) {
    const Candidate* current = Find(candidates, focused_.get());
    if (!shown_ || !current) {
        focused_ = FirstFocus(candidates);
        shown_ = steering_ = true;
        return;
    }
    if (move == Move::Next || move == Move::Previous) {
        std::vector<const Candidate*> order = ReadingOrder(candidates);
        const auto at = std::find(order.begin(), order.end(), current);
        const ptrdiff_t n = static_cast<ptrdiff_t>(order.size());
        const ptrdiff_t i = (at - order.begin() + (move == Move::Next ? 1 : n - 1)) % n;
        focused_ = order[static_cast<size_t>(i)]->selectable;
        return;
    }
    if ((move == Move::Left || move == Move::Right) && current->selectable->Step(move == Move::Left ? -1 : 1))
        return;
    Vector2 d{0, 0};
    if (move == Move::Left) d = {-1, 0};
    if (move == Move::Right) d = {1, 0};
    if (move == Move::Up) d = {0, 1};
    if (move == Move::Down) d = {0, -1};
    const Vector2 from = current->screenRect.center();
    const Rect& a = current->screenRect;
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : candidates) {
        if (&c == current) continue;
        const Vector2 v = c.screenRect.center() - from;
        const float along = v.x * d.x + v.y * d.y;
        if (along <= 1) continue;  // not in that direction
        // Sideways, what counts is the gap between the two widgets' extents: a widget in
        // the same column (or row) is straight ahead however wide either of them is.
        const Rect& b = c.screenRect;
        const float across = d.x != 0 ? std::max({0.0f, b.y - (a.y + a.height), a.y - (b.y + b.height)})
                                      : std::max({0.0f, b.x - (a.x + a.width), a.x - (b.x + b.width)});
        const float score = along + 2.5f * across;
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (best) focused_ = best->selectable;
}

void FocusNavigator::Update(const std::vector<Candidate>& candidates) {
    // A finger or the mouse takes over from the ring.
    const InputDevice last = Input::lastDevice();
    if (last == InputDevice::Mouse || last == InputDevice::Touch) steering_ = shown_ = false;
    if (candidates.empty()) {
        // Nothing to focus (a loading screen, a level in play): the ring comes back on the
        // next screen's first widget for as long as the player steers with a pad or keys.
        shown_ = false;
        focused_ = nullptr;
        return;
    }
    if (steering_ && !shown_) {
        shown_ = true;
        focused_ = FirstFocus(candidates);
        placedByScreen_ = true;
    }
    // B is the back key wherever there is something to go back from; in play (no
    // widget to focus) it stays the pad's own button.
    if (Input::GetGamepadButtonDown(GamepadButton::East)) InputQueue::BackKey();

    // The focused widget went away (its dialog closed, a new screen): the ring goes to the
    // screen's first widget, and a move made meanwhile only shows where that is.
    const Move move = ReadMove();
    if (shown_ && !Find(candidates, focused_.get())) {
        focused_ = FirstFocus(candidates);
        placedByScreen_ = true;
    } else if (move != Move::None) {
        MoveFocus(move, candidates);
        placedByScreen_ = false;
    } else if (shown_ && placedByScreen_ && !focused_->firstFocus) {
        // The screen's main button came up after the ring did (a panel's close button
        // that shows after a wait): the ring goes to it until the player moves it.
        for (const Candidate& c : candidates)
            if (c.selectable->firstFocus) focused_ = c.selectable;
    }
    const bool press =
        Input::GetGamepadButtonDown(GamepadButton::South) || (shown_ && Input::GetKeyDown(KeyCode::Space));
    if (press) {
        if (!shown_) {
            MoveFocus(Move::None, candidates);  // the first A shows where the ring is
        } else if (Selectable* s = focused_.get()) {
            s->Submit();
        }
    }
    if (const Candidate* c = Find(candidates, focused_.get())) ring_ = c->screenRect;
}

void FocusNavigator::AddRing(DrawList& list) const {
    if (!shown_ || !focused_) return;
    const float w = kRingWidth;
    const Rect r{ring_.x - w - 2, ring_.y - w - 2, ring_.width + 2 * (w + 2), ring_.height + 2 * (w + 2)};
    const Rect edges[4] = {
        {r.x, r.y, r.width, w},                 // bottom
        {r.x, r.y + r.height - w, r.width, w},  // top
        {r.x, r.y, w, r.height},                // left
        {r.x + r.width - w, r.y, w, r.height},  // right
    };
    for (const Rect& e : edges) {
        DrawCommand& q = list.AddQuad();
        q.rect = e;
        q.color = kRingColor;
    }
}

}  // namespace engine
