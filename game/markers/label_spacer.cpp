// Spacing the markers' labels: nearest first, the farther ones dropped a line
// or hidden where they would cover a nearer one's.
#include "game/markers/label_spacer.h"

#include <algorithm>
#include <numeric>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/markers/location_tracking_display.h"

namespace markers {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b, float gap) {
    return a.xMax() + gap > b.xMin() && b.xMax() + gap > a.xMin() && a.yMax() + gap > b.yMin() &&
           b.yMax() + gap > a.yMin();
}

// The box of a line's glyphs on the screen (the widget is wider than its text), false for a
// line that shows nothing. `marker` is the marker's rectangle on the screen and
// `pixelsPerUnit` its scale: a line centred on the marker is placed from them, without
// another walk up the widget tree.
bool LineBox(const engine::Text* line, const engine::Rect& marker, float pixelsPerUnit, engine::Rect& box) {
    // (A shown marker's lines are up with its icon: their own switch is enough to ask.)
    if (!line || line->text.empty() || !line->gameObject().activeSelf()) return false;
    const auto& rt = static_cast<const engine::RectTransform&>(line->transform());
    const bool centred = rt.anchorMin == engine::Vector2{0.5f, 0.5f} && rt.anchorMax == rt.anchorMin &&
                         rt.pivot == rt.anchorMin;
    const engine::Vector2 c =
        centred ? marker.center() + rt.anchoredPosition * pixelsPerUnit : rt.GetScreenRect().center();
    const engine::FontMetrics& metrics = engine::FontMetrics::Current();
    const float size = static_cast<float>(line->fontSize);
    const float width = metrics.LineWidth(line->text, size, line->fontStyle) * pixelsPerUnit;
    const float height = metrics.LineHeight(size) * pixelsPerUnit;
    box = {c.x - width * 0.5f, c.y - height * 0.5f, width, height};
    return true;
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    return engine::Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                                std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

}  // namespace

std::vector<LabelSpacer::Placement> LabelSpacer::Arrange(const std::vector<Label>& labels, float step,
                                                         int mostDrops) {
    std::vector<Placement> placements(labels.size());
    if (labels.empty()) return placements;
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return labels[a].distance < labels[b].distance; });

    // The placed boxes filed in a coarse grid over the labels' ground, so that a label is
    // tried against its neighbours only (the edge markers of a crowded level line up by
    // the hundred along the screen's frame).
    engine::Rect ground = labels[0].box;
    float widest = 1, tallest = 1;
    for (const Label& l : labels) {
        ground = Union(ground, l.box);
        widest = std::max(widest, l.box.width);
        tallest = std::max(tallest, l.box.height);
    }
    ground.y -= static_cast<float>(mostDrops) * step;
    ground.height += static_cast<float>(mostDrops) * step;
    const float cellW = std::max(widest + kGap, ground.width / kGridCells);
    const float cellH = std::max(tallest + kGap, ground.height / kGridCells);
    const int cols = std::min(kGridCells, static_cast<int>(ground.width / cellW) + 1);
    const int rows = std::min(kGridCells, static_cast<int>(ground.height / cellH) + 1);
    // Each cell's boxes as a chain through `next`: the latest filed first.
    std::vector<int> head(static_cast<size_t>(cols * rows), -1);
    std::vector<int> next;
    std::vector<engine::Rect> boxes;
    next.reserve(labels.size());
    boxes.reserve(labels.size());
    const auto cellOf = [&](float x, float y, int& cx, int& cy) {
        cx = std::clamp(static_cast<int>((x - ground.x) / cellW), 0, cols - 1);
        cy = std::clamp(static_cast<int>((y - ground.y) / cellH), 0, rows - 1);
    };
    // A box is filed in the cell of its lower-left corner; being no larger than a cell, it
    // can only meet boxes filed in its own cell or the ones left of and below it.
    const auto covers = [&](const engine::Rect& box) {
        int cx, cy;
        cellOf(box.xMax() + kGap, box.yMax() + kGap, cx, cy);
        int x0, y0;
        cellOf(box.xMin() - kGap - cellW, box.yMin() - kGap - cellH, x0, y0);
        for (int y = y0; y <= cy; ++y)
            for (int x = x0; x <= cx; ++x)
                for (int b = head[static_cast<size_t>(y * cols + x)]; b >= 0;
                     b = next[static_cast<size_t>(b)])
                    if (Overlap(box, boxes[static_cast<size_t>(b)], kGap)) return true;
        return false;
    };
    for (size_t i : order) {
        Placement& p = placements[i];
        p.hidden = true;
        for (int drops = 0; drops <= mostDrops && p.hidden; ++drops) {
            engine::Rect box = labels[i].box;
            box.y -= static_cast<float>(drops) * step;
            if (covers(box)) continue;
            p = {drops, false};
            int cx, cy;
            cellOf(box.xMin(), box.yMin(), cx, cy);
            int& first = head[static_cast<size_t>(cy * cols + cx)];
            next.push_back(first);
            first = static_cast<int>(boxes.size());
            boxes.push_back(box);
        }
    }
    return placements;
}

void LabelSpacer::LateUpdate() {
    displays_.clear();
    labels_.clear();
    unitsPerPixel_.clear();
    auto* self = dynamic_cast<engine::RectTransform*>(&transform());
    if (!self) return;
    const engine::Rect layer = self->GetScreenRect();  // the markers' full-screen layer
    const engine::Canvas* canvas = self->rootCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    float step = 0;
    for (LocationTrackingDisplay* display : LocationTrackingDisplay::allDisplays()) {
        if (!display->shown() || display->transform().parent() != &transform()) continue;
        const engine::RectTransform* root = display->thisTransform;
        if (!root) continue;
        // The marker sits with its centre on its screen point (see SetMarkerPosition).
        const engine::Vector3 at = display->markerPosition();
        const float ppu = scale * root->localScale().x;
        const engine::Vector2 centre = layer.min() + engine::Vector2{at.x, at.y} * layer.size();
        const engine::Vector2 half = root->sizeDelta * (ppu * 0.5f);
        const engine::Rect marker{centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
        engine::Rect box, second;
        const bool hasFirst = LineBox(display->MainTextElement.get(), marker, ppu, box);
        const bool hasSecond = LineBox(display->SecondaryText(), marker, ppu, second);
        if (!hasFirst && !hasSecond) continue;
        if (!hasFirst)
            box = second;
        else if (hasSecond)
            box = Union(box, second);
        box.y += display->labelDrop() * ppu;  // measured at its own spot, not where it was dropped
        step = std::max(step, (hasFirst && hasSecond ? box.height * 0.5f : box.height) + kGap);
        displays_.push_back(display);
        labels_.push_back({box, display->Distance});
        unitsPerPixel_.push_back(ppu > 0 ? 1.0f / ppu : 1.0f);
    }
    const std::vector<Placement> placements = Arrange(labels_, step);
    for (size_t i = 0; i < displays_.size(); ++i) {
        displays_[i]->DropLabel(static_cast<float>(placements[i].drops) * step * unitsPerPixel_[i]);
        displays_[i]->HideLabel(placements[i].hidden);
    }
}

}  // namespace markers
