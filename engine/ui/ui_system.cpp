// Pointer dispatch, hit tests, the widget draw list and the OnGUI pass.
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_batch.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/selectable.h"

namespace engine {

// Flattens the live root canvases into one list of graphics in drawing order: drawing walks it
// forwards and hit tests walk it backwards, so later graphics win. The list holds raw pointers,
// and a widget's handler may move or remove what they point to; layoutStale_ is therefore set
// after handlers run, and the next press rebuilds the list first. A press stores its selectable
// under the pointer id, and later moves and the release go to that selectable instead of whatever
// lies under the pointer by then. Raycast uses the list as it stands, so its callers refresh
// first.
UISystem::UISystem() = default;
UISystem::~UISystem() = default;

// ---- layout --------------------------------------------------------------------

void UISystem::RefreshLayout() {
    roots_.clear();
    for (Canvas* c : Canvas::liveCanvases())
        if (c->rectTransform() && c->isRootCanvas()) roots_.push_back(c);
    // Stable, so canvases with equal sortOrder keep their liveCanvases order from one rebuild to
    // the next. Orders 5, 0, 0 draw as 0, 0, 5, and the 5 is hit first.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    elements_.clear();
    batches_.clear();
    inBatch_ = false;
    for (Canvas* c : roots_) Visit(*c->rectTransform(), c->rectTransform(), c->RootLayout());
    layoutStale_ = false;
}

namespace {

// RectTransform is final, so comparing the dynamic type is enough (and much cheaper
// than a dynamic_cast on every node of every canvas, every frame).
RectTransform* AsRect(Transform* t) {
    return typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}

}  // namespace

void UISystem::Visit(Transform& node, RectTransform* rect, const WidgetLayout& layout) {
    // Only the outermost enabled DrawBatch opens a range, so the ranges never nest or overlap and
    // come out in ascending order, which BuildDrawList relies on.
    const bool opensBatch = !inBatch_ && rect && rect->drawBatch() && rect->drawBatch()->enabled();
    const size_t batchStart = elements_.size();
    if (opensBatch) inBatch_ = true;
    VisitNode(node, rect, layout);
    if (!opensBatch) return;
    inBatch_ = false;
    // The range is half-open: a subtree adding three elements after the first four gives {4, 7}.
    // With a single element there is nothing to group, so no range is kept.
    if (elements_.size() > batchStart + 1) batches_.push_back({batchStart, elements_.size()});
}

void UISystem::VisitNode(Transform& node, RectTransform* rect, const WidgetLayout& layout) {
    if (rect) {
        Graphic* g = rect->graphic();
        if (g && g->enabled()) {
            const Matrix2D& m = layout.toScreen;
            // Unturned also demands positive scales, because a mirrored widget's minimum corner
            // does not land at the lower left of the screen; it takes the corner path below.
            Element e{g, layout, {}, m.IsAxisAligned() && m.a > 0 && m.d > 0, g->raycastTarget};
            if (e.unturned) {
                const Vector2 lo = m.Apply(layout.rect.min());
                e.screenBounds = {lo.x, lo.y, layout.rect.width * m.a, layout.rect.height * m.d};
            } else if (m.Invertible()) {
                // The box round the four transformed corners is larger than a turned widget: a 100
                // by 100 square turned 45 degrees gets a box about 141 wide. It only rejects
                // quickly, and Raycast then tests the point in the widget's own space.
                Vector2 lo{0, 0}, hi{0, 0};
                const Rect& r = layout.rect;
                const Vector2 corners[4] = {
                    {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
                for (int i = 0; i < 4; ++i) {
                    const Vector2 p = m.Apply(corners[i]);
                    lo = i == 0 ? p : glm::min(lo, p);
                    hi = i == 0 ? p : glm::max(hi, p);
                }
                // Closed on every side: the exact test decides the edges.
                e.screenBounds = Rect::MinMax(lo.x, lo.y, hi.x + 1e-3f, hi.y + 1e-3f);
            } else {
                // There is no inverse for Raycast to use. The element still joins the list, so its
                // graphic is asked for draw commands as before.
                e.hittable = false;  // scaled to nothing
            }
            elements_.push_back(e);
        }
    }
    // Children follow their parent's graphic in the list, so they draw over it and are hit before
    // it. A disabled graphic leaves its children in place, while an inactive child drops its whole
    // subtree.
    for (Transform* child : node.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (RectTransform* crt = AsRect(child)) {
            WidgetLayout l;
            l.scaleFactor = layout.scaleFactor;
            // The child's local matrix applies first, then the parent's, so turns and scales add
            // up down the tree.
            l.toScreen = layout.toScreen * crt->LocalMatrixIn(layout.rect);
            l.rect = crt->RectIn(layout.rect);
            Visit(*child, crt, l);
        } else {
            Visit(*child, nullptr, layout);  // a plain transform passes its parent's rectangle through
        }
    }
}

Graphic* UISystem::Raycast(Vector2 p) {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->hittable || !it->screenBounds.Contains(p)) continue;
        if (it->unturned || it->layout.rect.Contains(it->layout.toScreen.Inverse().Apply(p)))
            return it->graphic;
    }
    return nullptr;
}

// Starts at the graphic's own transform, so a label inside a button finds the button. A disabled
// selectable is passed over and the search goes on upwards. The root canvas's own selectable is
// still considered before the loop stops there.
Selectable* UISystem::SelectableAbove(const Graphic& graphic) {
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        const auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!rt) continue;
        if (Selectable* s = rt->selectable(); s && s->enabled()) return s;
        if (rt->canvas() && rt->canvas()->isRootCanvas()) break;  // nothing above the canvas takes pointers
    }
    return nullptr;
}

// ---- dispatch --------------------------------------------------------------------

UISystem::Press* UISystem::FindPress(int pointerId) {
    for (Press& p : presses_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

void UISystem::ReleaseStalePresses() {
    // A held widget that was hidden, switched off or made non-interactable lets go now,
    // so a hidden fire button never stays held.
    for (Press& p : presses_) {
        Selectable* s = p.target.get();
        if (!s || s->IsInteractable()) continue;
        // Cleared before the handler runs, so the later release finds no target and sends no
        // second pointer-up or click. The entry itself stays, and IsPointerOnWidget keeps
        // answering for the finger until it lifts.
        p.target = nullptr;
        PointerEvent up{p.pointerId, PointerEventType::Cancel, Input::mousePosition(), {0, 0}};
        s->HandlePointerUp(up);
        layoutStale_ = true;
    }
}

void UISystem::DispatchUI() {
    layoutStale_ = true;  // anything may have moved since the last frame
    // Cleared at the start of the step, not the end, so releases stay visible to IsPointerOnWidget
    // for the rest of the frame.
    releasedOnWidget_.clear();
    ReleaseStalePresses();
    for (const PointerEvent& e : Input::pointerEvents()) Dispatch(e);
    if (navigator_.Wanted()) {
        navigator_.Update(FocusCandidates());
        layoutStale_ = true;  // a press of the ring may have changed the screen
    }
    if (Input::GetBackKeyDown()) DispatchBackKey();
}

void UISystem::DispatchBackKey() {
    RefreshLayout();
    // The last drawn is on top.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->hittable) continue;
        auto* b = dynamic_cast<Button*>(SelectableAbove(*it->graphic));
        if (!b || !b->backButton || !b->IsInteractable() || !b->rectTransform()) continue;
        // The button counts only if a hit at its centre leads back to it. One covered by a dialog
        // is skipped, and the search continues with the elements below.
        Graphic* top = Raycast(b->rectTransform()->GetScreenCenter());
        if (!top || SelectableAbove(*top) != b) continue;
        Input::TakeBackKey();
        b->Submit();
        layoutStale_ = true;
        // Submit may have changed the widgets that elements_ points to, so the loop must not
        // continue. One key press clicks one button.
        return;
    }
}

std::vector<FocusNavigator::Candidate> UISystem::FocusCandidates() {
    RefreshLayout();
    std::vector<FocusNavigator::Candidate> out;
    for (const Element& e : elements_) {
        if (!e.hittable) continue;
        Selectable* s = SelectableAbove(*e.graphic);
        if (!s || !s->navigable || !s->IsInteractable() || !s->rectTransform()) continue;
        // A button's background and label both lead to the same selectable; it is listed once, at
        // its first graphic in drawing order.
        if (std::any_of(out.begin(), out.end(), [&](const auto& c) { return c.selectable == s; })) continue;
        const Vector2 p = s->rectTransform()->GetScreenCenter();
        if (!(p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width) &&
              p.y < static_cast<float>(Screen::height)))
            continue;
        Graphic* top = Raycast(p);
        if (!top || SelectableAbove(*top) != s) continue;  // covered (a dialog's dimmer) or off its own face
        out.push_back({s, s->rectTransform()->GetScreenRect()});
    }
    return out;
}

void UISystem::Dispatch(const PointerEvent& e) {
    switch (e.type) {
        case PointerEventType::Press: {
            if (Press* old = FindPress(e.pointerId)) {
                // A press whose release never came: let the old widget go first.
                Selectable* s = old->target.get();
                // FindPress returns a pointer into presses_, which the erase invalidates; the
                // target is therefore read beforehand.
                presses_.erase(presses_.begin() + (old - presses_.data()));
                if (s) {
                    s->HandlePointerUp({e.pointerId, PointerEventType::Cancel, e.position, {0, 0}});
                    layoutStale_ = true;
                }
            }
            if (layoutStale_) RefreshLayout();
            Graphic* g = Raycast(e.position);
            Selectable* s = g ? SelectableAbove(*g) : nullptr;
            if (s && !s->IsInteractable()) s = nullptr;  // a greyed-out button swallows the press
            // Stored before HandlePointerDown, so a handler that asks about this pointer already
            // finds it. A press on a plain panel has a null target but onWidget true, which keeps
            // the finger from the look controls.
            presses_.push_back({e.pointerId, s, g != nullptr});
            if (s) {
                s->HandlePointerDown(e);
                layoutStale_ = true;
            }
            break;
        }
        case PointerEventType::Move: {
            Press* p = FindPress(e.pointerId);
            Selectable* s = p ? p->target.get() : nullptr;
            // No hit test here: a drag carries on after the pointer has left the widget's face.
            if (s && s->IsInteractable()) {
                s->HandleDrag(e);
                layoutStale_ = true;
            }
            break;
        }
        case PointerEventType::Release:
        case PointerEventType::Cancel: {
            Press* p = FindPress(e.pointerId);
            if (!p) break;
            Selectable* s = p->target.get();
            if (p->onWidget) releasedOnWidget_.push_back(e.pointerId);
            presses_.erase(presses_.begin() + (p - presses_.data()));
            if (!s) break;
            s->HandlePointerUp(e);
            layoutStale_ = true;
            // The pointer-up handler may have disabled, moved or covered the widget, so it is
            // checked again on a fresh layout. Pressing a button and sliding off before release
            // gives a pointer-up without a click; pressing its label and releasing on its
            // background still clicks.
            if (e.type == PointerEventType::Cancel || !s->IsInteractable()) break;
            RefreshLayout();
            Graphic* g = Raycast(e.position);
            if (g && SelectableAbove(*g) == s) {
                s->HandleClick(e);
                layoutStale_ = true;
            }
            break;
        }
    }
}

// ---- queries -----------------------------------------------------------------------

bool UISystem::IsPointerOnWidget(int pointerId) const {
    // A held press decides first, so a finger that lifted from a widget and came down on empty
    // space within one frame counts as off the widgets.
    for (const Press& p : presses_)
        if (p.pointerId == pointerId) return p.onWidget;
    return std::find(releasedOnWidget_.begin(), releasedOnWidget_.end(), pointerId) !=
           releasedOnWidget_.end();
}

int UISystem::pressedPointerCount() const {
    int n = 0;
    for (const Press& p : presses_) n += p.target ? 1 : 0;
    return n;
}

GameObject* UISystem::TopmostAt(Vector2 screenPoint) {
    RefreshLayout();
    Graphic* g = Raycast(screenPoint);
    return g ? &g->gameObject() : nullptr;
}

Selectable* UISystem::SelectableAt(Vector2 screenPoint) {
    RefreshLayout();
    Graphic* g = Raycast(screenPoint);
    return g ? SelectableAbove(*g) : nullptr;
}

Vector2 UISystem::ScreenCenterOf(const RectTransform& rect) {
    return rect.GetScreenCenter();
}

TapCheck UISystem::CheckTap(const Selectable& selectable) {
    TapCheck check;
    if (!selectable.isActiveAndEnabled() || !selectable.rectTransform()) {
        check.result = TapCheck::Result::Inactive;
        return check;
    }
    check.point = ScreenCenterOf(*selectable.rectTransform());
    if (!selectable.interactable()) {
        check.result = TapCheck::Result::NotInteractable;
        return check;
    }
    const Vector2 p = check.point;
    if (!(p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width) &&
          p.y < static_cast<float>(Screen::height))) {
        check.result = TapCheck::Result::OffScreen;
        return check;
    }
    RefreshLayout();
    Graphic* g = Raycast(p);
    if (!g) {
        check.result = TapCheck::Result::NothingHit;
    } else if (SelectableAbove(*g) == &selectable) {
        check.result = TapCheck::Result::Reachable;
    } else {
        // Also the result when the graphic on top belongs to no selectable, such as a bare panel.
        check.result = TapCheck::Result::Blocked;
        check.blocker = &g->gameObject();
    }
    return check;
}

// ---- drawing ------------------------------------------------------------------------

const DrawList& UISystem::BuildDrawList() {
    RefreshLayout();
    retained_.Clear();
    size_t nextBatch = 0, batchCommandStart = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
        // Ranges count elements, but grouping needs command positions, and a graphic may add any
        // number of commands. For {4, 7} the list size is noted before element 4, and the commands
        // are grouped after element 6.
        if (nextBatch < batches_.size() && batches_[nextBatch].first == i)
            batchCommandStart = retained_.size();
        elements_[i].graphic->AddDrawCommands(retained_, elements_[i].layout);
        if (nextBatch < batches_.size() && batches_[nextBatch].last == i + 1) {
            retained_.GroupByTexture(batchCommandStart, retained_.size());
            ++nextBatch;
        }
    }
    // Added after the grouping, so the ring lies over the widgets and is not reordered with them.
    navigator_.AddRing(retained_);
    return retained_;
}

void UISystem::Render() {
    immediate_.Clear();
    GUI::BeginPass(immediate_);
    Engine::Get().RunOnGUI();
    GUI::EndPass();
}

}  // namespace engine
