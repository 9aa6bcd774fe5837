// How wide text is, for layout without a font: best-fit labels, preferred
// sizes and the script runner's checks. The default guesses every character at
// 0.55 × the font size; the desktop backend installs real glyph metrics from
// the font it draws with, so layout and drawing agree.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/ui_enums.h"

namespace engine {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;

    /// Horizontal advance of one character, pixels, at `fontSize` pixels.
    virtual float Advance(char32_t codepoint, float fontSize, FontStyle style) const;
    /// Distance between the baselines of two lines, pixels.
    virtual float LineHeight(float fontSize) const;

    /// Width of one line (no breaks), pixels.
    float LineWidth(std::string_view utf8, float fontSize, FontStyle style) const;
    /// Size of the laid-out text, pixels: lines break at '\n' and, when `wrapWidth` > 0, at
    /// spaces so that no line is wider than it (a single word wider than it keeps a line).
    Vector2 Measure(std::string_view utf8, float fontSize, FontStyle style, float wrapWidth = 0) const;
    /// Number of lines Measure lays out.
    int LineCount(std::string_view utf8, float fontSize, FontStyle style, float wrapWidth = 0) const;
    /// The largest whole size from `maxSize` down to `minSize` at which the text fits `box`
    /// (wrapped at its width when `wrap`); `minSize` when even that does not fit, `maxSize` for
    /// no text. Sizes are
    /// in layout units, drawn at `pixelsPerUnit` pixels each (the canvas scale).
    int BestFit(std::string_view utf8, Vector2 box, int minSize, int maxSize, FontStyle style, bool wrap,
                float pixelsPerUnit = 1) const;

    /// The metrics in use (the default ones until a backend installs its own).
    static const FontMetrics& Current();
    /// Installs metrics for the whole process; null puts the default back.
    static void SetCurrent(std::shared_ptr<const FontMetrics> metrics);

  private:
    template <typename F>
    void ForEachLine(std::string_view utf8, float fontSize, FontStyle style, float wrapWidth, F&& line) const;
};

/// Decodes one UTF-8 character at `i` and moves `i` past it; a broken byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view utf8, size_t& i);

}  // namespace engine
