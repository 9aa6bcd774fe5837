// A widget subtree drawn in as few batches as possible: the tracked-place
// markers and the minimap put dozens of small icons and labels on the screen,
// and drawn in hierarchy order every icon and label would switch texture (the
// picture atlas, then the font) and cost a draw call each. Under a DrawBatch
// the widget system draws the subtree's pictures first, grouped by texture in
// the order each texture first appears, and then its texts: a label of one
// marker may then sit over the icon of another, which is the price of the
// batch. Everything outside the subtree keeps its place in the drawing order.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class RectTransform;

class DrawBatch : public Behaviour {
  public:
    /// Registers on the object's RectTransform (logged when there is none: nothing is grouped).
    void Awake() override;
    void OnDestroy() override;

  private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
