// The widget step of the frame: pointer dispatch to the canvases' widgets
// (button handlers run here, right after the input poll), the immediate-mode
// OnGUI pass in the render step, and the draw lists the desktop renderer reads.
// Also the questions the script runner asks: what is under this point, where is
// this widget, and would a tap at its centre reach it.
//
// Hit order: the canvas with the higher sortOrder first; inside a canvas the
// reverse of drawing order (later siblings and children on top). The top-most
// live graphic with raycastTarget under the point is hit, and the nearest
// enabled Selectable on it or above it gets the pointer: a panel on top blocks
// whatever lies below.
#pragma once

#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Selectable;

/// Whether a tap at a selectable's centre would reach it, and if not, why.
struct TapCheck {
    enum class Result {
        Reachable,
        Inactive,  ///< the selectable is not active and enabled
        NotInteractable,
        OffScreen,   ///< its centre is outside the screen
        NothingHit,  ///< no raycast graphic under its centre (it has none of its own)
        Blocked,     ///< something else is on top there: see `blocker`
    };
    Result result = Result::NothingHit;
    GameObject* blocker = nullptr;  ///< the object hit instead (Blocked only)
    Vector2 point{0, 0};            ///< the centre tested, screen pixels from the bottom-left
    bool reachable() const { return result == Result::Reachable; }
};

class UISystem : public EngineSystem {
  public:
    UISystem();
    ~UISystem() override;

    /// Sends this frame's pointer events (Input::pointerEvents) to the widgets.
    void DispatchUI() override;
    /// Runs the immediate-mode pass: clears its list, calls every OnGUI (Engine::RunOnGUI; no
    /// other system should run it), keeps the result.
    void Render() override;

    /// The widgets of every live canvas in drawing order (canvases by sortOrder, then the
    /// hierarchy, parents before children). Valid until the next call; rebuilt each time.
    const DrawList& BuildDrawList();
    /// What this frame's OnGUI pass drew (top-left pixels). Valid until the next Render.
    const DrawList& immediateDrawList() const { return immediate_; }

    /// The object of the top-most raycast graphic at the screen point, or null. The pointer is
    /// not kept: ask again next frame.
    GameObject* TopmostAt(Vector2 screenPoint);
    /// The selectable a press at the screen point would go to (interactable or not), or null.
    Selectable* SelectableAt(Vector2 screenPoint);
    /// Centre of the widget on the screen, pixels from the bottom-left.
    static Vector2 ScreenCenterOf(const RectTransform& rect);
    /// Would a tap at the selectable's centre press it?
    TapCheck CheckTap(const Selectable& selectable);

    /// Pointers that went down on a widget and are still held, or came up this frame:
    /// the look and move controls leave those fingers to the interface.
    bool IsPointerOnWidget(int pointerId) const;
    /// Pointers holding a selectable down right now.
    int pressedPointerCount() const;

    /// The gamepad and keyboard focus ring (moved in DispatchUI, drawn on top of the widgets).
    FocusNavigator& focus() { return navigator_; }
    const FocusNavigator& focus() const { return navigator_; }

  private:
    struct Element {
        Graphic* graphic;
        WidgetLayout layout;
        Rect screenBounds;  // a quick reject, and the exact test for an unturned widget
        bool unturned;
        bool hittable;
    };
    struct Press {
        int pointerId;
        Ref<Selectable> target;  // null: the press hit nothing that takes it
        bool onWidget;           // the press landed on some raycast graphic
    };

    void RefreshLayout();
    void Visit(Transform& node, RectTransform* rect, const WidgetLayout& layout);
    void VisitNode(Transform& node, RectTransform* rect, const WidgetLayout& layout);
    Graphic* Raycast(Vector2 screenPoint);
    static Selectable* SelectableAbove(const Graphic& graphic);
    Press* FindPress(int pointerId);
    void ReleaseStalePresses();
    void Dispatch(const PointerEvent& e);
    /// The widgets a tap could reach now that the focus ring may go to (layout fresh).
    std::vector<FocusNavigator::Candidate> FocusCandidates();
    /// Clicks the top-most reachable back button when the back key went down.
    void DispatchBackKey();

    std::vector<Canvas*> roots_;
    std::vector<Element> elements_;
    struct BatchRange {
        size_t first, last;  // elements_ of one DrawBatch subtree
    };
    std::vector<BatchRange> batches_;
    bool inBatch_ = false;  // Visit is inside a DrawBatch subtree (an inner one adds nothing)
    std::vector<Press> presses_;
    std::vector<int> releasedOnWidget_;  // this frame's releases of presses that were on a widget
    DrawList retained_{DrawList::Origin::BottomLeft};
    DrawList immediate_{DrawList::Origin::TopLeft};
    bool layoutStale_ = true;
    FocusNavigator navigator_;
};

}  // namespace engine
