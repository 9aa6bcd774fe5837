// A text label on the interface: ammunition and health read-outs, prices,
// dialog messages, the typed objective line. Sizes are canvas units; with
// bestFit the label shrinks its font until the text fits its rectangle, as
// measured by the installed FontMetrics.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_enums.h"

namespace engine {

class Text : public Graphic {
  public:
    std::string text;
    /// Canvas units; the largest size best fit may use.
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Lines break at the rectangle's width (otherwise they run past it).
    bool wrap = true;
    /// Shrink the font (down to resizeTextMinSize) until the text fits the rectangle.
    bool bestFit = false;
    int resizeTextMinSize = 10;

    /// The size the text is drawn at, canvas units: fontSize, or the best fit for the
    /// current rectangle.
    int fittedFontSize() const;
    /// Size the text takes at fontSize, canvas units (wrapped at the rectangle's width when wrap is on).
    Vector2 preferredSize() const;

    void AddDrawCommands(DrawList& list, const WidgetLayout& layout) const override;

  private:
    int FitFor(const WidgetLayout& layout) const;

    // Best fit is measured again only when something it depends on changed.
    mutable std::string fitText_;
    mutable Vector2 fitBox_{-1, -1};
    mutable float fitScale_ = -1;
    mutable int fitMax_ = -1, fitMin_ = -1;
    mutable FontStyle fitStyle_ = FontStyle::Normal;
    mutable bool fitWrap_ = false;
    mutable const void* fitMetrics_ = nullptr;
    mutable int fitSize_ = 0;
};

}  // namespace engine
