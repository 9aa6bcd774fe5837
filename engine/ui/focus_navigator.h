// The focus ring: driving any screen of widgets without a pointer. A gamepad's
// D-pad or left stick (or the keyboard's Tab, then the arrows) puts a ring on a
// widget and moves it to the nearest widget in that direction on the screen;
// A (or Space) presses it, left and right move a slider, and B is the back key.
// Only widgets a tap could reach count, so a dialog's dimmer keeps the ring on
// the dialog; widgets marked not navigable (the HUD's thumb buttons) never get
// it. Nothing needs wiring: every button, toggle and slider on a canvas takes part.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine {

class DrawList;
class Selectable;

class FocusNavigator {
  public:
    /// A widget the ring may go to, with its rectangle on the screen (pixels from the bottom-left).
    struct Candidate {
        Selectable* selectable;
        Rect screenRect;
    };

    /// Whether this frame needs the candidates at all: the ring is up, or a pad or Tab asks for it.
    bool Wanted() const;
    /// One frame: `candidates` are the widgets a tap could reach now, in drawing order.
    void Update(const std::vector<Candidate>& candidates);
    /// The ring round the focused widget, on top of everything (when it shows).
    void AddRing(DrawList& list) const;

    /// The widget with the ring, or null when it is hidden.
    Selectable* focused() const;
    bool shown() const { return shown_; }
    /// Puts the ring on `s` (shown), as the first focus of a screen that wants one.
    void Focus(Selectable* s);

    /// Colour and width of the ring, pixels.
    static constexpr float kRingWidth = 5;

  private:
    enum class Move { None, Left, Right, Up, Down, Next, Previous };
    Move ReadMove();
    bool StickRepeat(Vector2 direction);
    void MoveFocus(Move move, const std::vector<Candidate>& candidates);
    static const Candidate* Find(const std::vector<Candidate>& candidates, const Selectable* s);
    static Selectable* FirstFocus(const std::vector<Candidate>& candidates);
    static std::vector<const Candidate*> ReadingOrder(const std::vector<Candidate>& candidates);

    Ref<Selectable> focused_;
    Rect ring_{};
    bool shown_ = false;
    bool placedByScreen_ = false;
    bool steering_ = false;  // the player steers with a pad or the keys (until a pointer is used)  // the
                             // ring went where the screen put it, not where the player moved it
    // The stick's repeat: a push moves once, holding it moves again after a pause.
    Vector2 stickHeld_{0, 0};
    double stickNext_ = 0;
};

}  // namespace engine
