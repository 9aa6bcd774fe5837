// The base of every visible widget (text, image, raw texture): a colour, and
// whether it catches the pointer. A graphic with raycastTarget catches taps
// even where it is transparent, so a dialog's backdrop blocks the HUD below.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;

class Graphic : public Behaviour {
  public:
    Color color = Color::White();
    /// Catches pointers (and so blocks what lies below it).
    bool raycastTarget = true;

    /// The widget's RectTransform; null on an object made with a plain Transform (logged
    /// when it wakes: such a graphic is never drawn).
    RectTransform* rectTransform() const { return rect_; }
    Canvas* canvas() const { return rect_ ? rect_->rootCanvas() : nullptr; }

    /// The colour it is drawn with: color × the selectable state tint × the shown alpha.
    Color drawColor() const;
    /// Set by a Selectable that targets this graphic (normal, pressed, disabled colours).
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color stateTint() const { return stateTint_; }
    /// Set by a Toggle for its check mark: 1 shown, 0 hidden (still laid out and hit).
    void SetShownAlpha(float alpha) { shownAlpha_ = alpha; }
    float shownAlpha() const { return shownAlpha_; }

    /// Resizes the widget to its picture's size in pixels (nothing for text).
    virtual void SetNativeSize() {}
    /// Appends what this widget draws at `layout` (its own rectangle and screen transform).
    virtual void AddDrawCommands(DrawList& list, const WidgetLayout& layout) const = 0;

    /// Subclasses that override these must call them.
    void Awake() override;
    void OnDestroy() override;

  protected:
    /// Pivot of the widget on the screen and the colour, the start of every command.
    DrawCommand& BeginQuad(DrawList& list, const WidgetLayout& layout, const Rect& local) const;

  private:
    RectTransform* rect_ = nullptr;
    Color stateTint_ = Color::White();
    float shownAlpha_ = 1;
};

}  // namespace engine
