// Registration of a batched widget subtree on its RectTransform.
#include "engine/ui/draw_batch.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void DrawBatch::Awake() {
    rect_ = dynamic_cast<RectTransform*>(&transform());
    if (!rect_) {
        Log::Error("UI: draw batch on '{}' needs a RectTransform; its widgets are drawn in order", name());
        return;
    }
    rect_->drawBatch_ = this;
}

void DrawBatch::OnDestroy() {
    if (rect_ && rect_->drawBatch_ == this) rect_->drawBatch_ = nullptr;
}

}  // namespace engine
