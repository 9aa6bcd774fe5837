// Text measurement: line breaking and best fit over pluggable glyph metrics.
#include "engine/ui/font_metrics.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Measures UTF-8 text by decoding it one character at a time and summing advances. ForEachLine
// does the line breaking and hands each line's width to a callback; Measure and LineCount only
// gather those widths, and BestFit calls Measure at trial sizes. Advance and LineHeight are the
// virtual inputs, so installing another metrics object changes every result taken through Current.
// That object is held in a static built on first use.
std::shared_ptr<const FontMetrics>& Installed() {
    static std::shared_ptr<const FontMetrics> metrics = std::make_shared<FontMetrics>();
    return metrics;
}

}  // namespace

// Needs i < s.size(). Every path moves i forward by at least one, which is what ends the loops
// built on it. For E2 82 AC the lead gives extra = 2 and cp = 2, then cp becomes 0x82 and 0x20AC,
// and i moves by 3.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a lead of 0xF8 and above, is skipped alone.
        ++i;
        return 0xFFFD;
    }
    // i + extra is the index of the last byte needed, so this must come before the reads below.
    // The whole cut tail becomes one U+FFFD.
    if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short at the end of the text
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Stops on the offending byte, not after it, so that byte is decoded afresh: E2 41 42
            // reads as U+FFFD, 'A', 'B'.
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// The character is ignored: at 20 pixels each one takes 11, or 12 when bold. Italic alone counts
// as normal.
float FontMetrics::Advance(char32_t, float fontSize, FontStyle style) const {
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    return fontSize * (bold ? 0.6f : 0.55f);
}

float FontMetrics::LineHeight(float fontSize) const {
    return fontSize * 1.15f;
}

float FontMetrics::LineWidth(std::string_view utf8, float fontSize, FontStyle style) const {
    float w = 0;
    for (size_t i = 0; i < utf8.size();) w += Advance(NextCodepoint(utf8, i), fontSize, style);
    return w;
}

template <typename F>
void FontMetrics::ForEachLine(std::string_view text, float fontSize, FontStyle style, float wrapWidth,
                              F&& line) const {
    size_t start = 0;
    while (true) {
        // The min turns "not found" into the end of the text. A trailing '\n' therefore yields one
        // more, empty line, and empty text yields one line of width 0.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view para = text.substr(start, end - start);
        if (wrapWidth <= 0) {
            line(LineWidth(para, fontSize, style));
        } else {
            // Greedy breaking at spaces: words are added while the line still fits.
            float width = 0, pendingSpace = 0;
            bool any = false;
            size_t i = 0;
            // The <= lets an empty paragraph or a trailing space produce an empty word, so the
            // space before it still adds its width.
            while (i <= para.size()) {
                const size_t wordEnd = std::min(para.find(' ', i), para.size());
                const float word = LineWidth(para.substr(i, wordEnd - i), fontSize, style);
                // The space at a break belongs to neither line. With the default metrics at 20
                // pixels and wrapWidth 100, "hello world" needs 55 + 11 + 55 = 121, so it gives
                // two lines of 55. The first word skips the test, so no empty line precedes an
                // overlong word.
                if (any && width + pendingSpace + word > wrapWidth) {
                    line(width);
                    width = word;
                } else {
                    width += (any ? pendingSpace : 0) + word;
                }
                any = true;
                pendingSpace = Advance(U' ', fontSize, style);
                i = wordEnd + 1;
            }
            line(width);
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
}

Vector2 FontMetrics::Measure(std::string_view utf8, float fontSize, FontStyle style, float wrapWidth) const {
    float width = 0;
    int lines = 0;
    ForEachLine(utf8, fontSize, style, wrapWidth, [&](float w) {
        width = std::max(width, w);
        ++lines;
    });
    return {width, static_cast<float>(lines) * LineHeight(fontSize)};
}

int FontMetrics::LineCount(std::string_view utf8, float fontSize, FontStyle style, float wrapWidth) const {
    int lines = 0;
    ForEachLine(utf8, fontSize, style, wrapWidth, [&](float) { ++lines; });
    return lines;
}

int FontMetrics::BestFit(std::string_view utf8, Vector2 box, int minSize, int maxSize, FontStyle style,
                         bool wrap, float pixelsPerUnit) const {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    if (utf8.empty()) return maxSize;
    const Vector2 boxPixels = box * pixelsPerUnit;
    // Compares in pixels, at the size the text is drawn. A wrap width of 0 turns wrapping off in
    // ForEachLine.
    const auto fits = [&](int size) {
        const float px = static_cast<float>(size) * pixelsPerUnit;
        const Vector2 m = Measure(utf8, px, style, wrap ? boxPixels.x : 0);
        // A small tolerance so that text measured to exactly fill its box counts as fitting.
        return m.x <= boxPixels.x + 1e-3f && m.y <= boxPixels.y + 1e-3f;
    };
    if (fits(maxSize)) return maxSize;
    // Text grows with its size, so the largest size that fits is found by halving.
    int lo = minSize, hi = maxSize;  // fits(lo) is assumed, fits(hi) is false
    if (!fits(lo)) return minSize;
    // Keeps fits(lo) true and fits(hi) false until they are neighbours. From 10 and 20 with 13 the
    // largest fit, the trials are 15, 12, 13 and 14, leaving lo = 13. This relies on a text that
    // fits at one size also fitting at smaller ones.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

// The reference is borrowed from the installed pointer, so don't keep it across a SetCurrent.
const FontMetrics& FontMetrics::Current() {
    return *Installed();
}

void FontMetrics::SetCurrent(std::shared_ptr<const FontMetrics> metrics) {
    // Null is replaced by a fresh default, so Current can dereference without a check.
    Installed() = metrics ? std::move(metrics) : std::make_shared<FontMetrics>();
}

}  // namespace engine
