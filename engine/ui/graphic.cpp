// The graphic base: registration on its RectTransform and the drawn colour.
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Ties a graphic to its RectTransform and starts the draw commands of its subclasses. Awake claims
// the rectangle's single graphic slot for the first comer, and OnDestroy gives it back.
void Graphic::Awake() {
    rect_ = dynamic_cast<RectTransform*>(&transform());
    if (!rect_) {
        Log::Error(
            "UI: graphic on '{}' needs a RectTransform; create the object with CreateWith<RectTransform>",
            name());
        return;
    }
    if (rect_->graphic_) {
        Log::Error("UI: '{}' already has a graphic; the second one is not drawn", name());
        return;
    }
    rect_->graphic_ = this;
}

void Graphic::OnDestroy() {
    // A rejected second graphic also has rect_ set, so only the slot's owner may clear it.
    if (rect_ && rect_->graphic_ == this) rect_->graphic_ = nullptr;
}

Color Graphic::drawColor() const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a * shownAlpha_};
}

DrawCommand& Graphic::BeginQuad(DrawList& list, const WidgetLayout& layout, const Rect& local) const {
    DrawCommand& c = list.AddQuad();
    // A widget's own space has its pivot at (0, 0), so mapping that point gives the pivot on the
    // screen.
    DrawList::Place(c, layout.toScreen, local, layout.toScreen.Apply({0, 0}));
    c.color = drawColor();
    c.source = id();
    return c;
}

}  // namespace engine
