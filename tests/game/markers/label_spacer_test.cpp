// The markers' labels kept apart: the nearest place's label keeps its spot,
// a farther one that would cover it drops a line or two, and one with no room
// left is hidden while its icon stays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/font_metrics.h"
#include "game/markers/label_spacer.h"
#include "tests/game/markers/markers_fixture.h"

namespace markers_test {
namespace {

using Label = LabelSpacer::Label;
using Placement = LabelSpacer::Placement;

// Labels are checked on two levels. The first test gives LabelSpacer::Arrange plain boxes with
// distances and compares the drops and hidden flags it returns. The fixture tests then place
// objects in a scene, let the markers lay themselves out over a few frames, and measure the glyph
// boxes that result. Moving an object and running more frames shows that the layout is worked out
// again and not kept.
TEST(LabelSpacerArrange, NearestFirstEachFartherLabelDropsOrHides) {
    // The y axis points up, so each drop lowers a box by 26: from 100 to 74, then to 48.
    const engine::Rect at{100, 100, 60, 20};  // one label's box; a step is a line (20 px) and the gap (6 px)
    const engine::Rect beside{200, 100, 60, 20};
    // The box at `at` ends at x = 160, so this one starts only 3 px after it.
    const engine::Rect justRight{163, 100, 60, 20};  // 3 px clear: inside the gap kept
    const engine::Rect halfBelow{110, 88, 60, 20};
    struct Case {
        const char* name;
        std::vector<Label> labels;
        std::vector<Placement> expected;
    };
    // Results keep the order of the input, not of the distance. In the half-line case the nearer
    // box spans y 88 to 108; one drop puts the farther at 74 to 94, still overlapping, and the
    // second at 48 to 68, which is clear. In the last case one drop ends at y = 74, touching the
    // dropped label without the gap, so a second is needed. A label that two drops cannot clear is
    // hidden, with its drops given as 0.
    const Case cases[] = {
        {"apart: both stay", {{at, 30}, {beside, 20}}, {{0, false}, {0, false}}},
        {"on the same spot, the farther listed first drops", {{at, 50}, {at, 20}}, {{1, false}, {0, false}}},
        {"three on one spot stack by distance",
         {{at, 40}, {at, 10}, {at, 25}},
         {{2, false}, {0, false}, {1, false}}},
        {"a fourth finds no room",
         {{at, 10}, {at, 20}, {at, 30}, {at, 40}},
         {{0, false}, {1, false}, {2, false}, {0, true}}},
        {"closer than the gap counts as covering", {{at, 10}, {justRight, 20}}, {{0, false}, {1, false}}},
        {"a nearer label half a line below pushes the farther past it",
         {{halfBelow, 10}, {at, 20}},
         {{0, false}, {2, false}}},
        {"a dropped label is in the way of the next",
         {{at, 10}, {at, 20}, {engine::Rect{110, 80, 60, 20}, 30}},
         {{0, false}, {1, false}, {2, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Placement> got = LabelSpacer::Arrange(c.labels, 26);
        // The sizes must agree before the loop, which indexes both vectors with the same `i`.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].drops, c.expected[i].drops) << "label " << i;
            EXPECT_EQ(got[i].hidden, c.expected[i].hidden) << "label " << i;
        }
    }
}

class LabelSpacerTest : public MarkersFixture {
  protected:
    // The glyphs' box of a marker's first line, screen pixels.
    static engine::Rect GlyphBox(const LocationTrackingDisplay* d) {
        const engine::Text* line = d->MainTextElement.get();
        const auto& rt = static_cast<const engine::RectTransform&>(line->transform());
        const engine::Rect widget = rt.GetScreenRect();
        const float ppu = widget.height / rt.sizeDelta.y;
        const engine::FontMetrics& m = engine::FontMetrics::Current();
        const float w = m.LineWidth(line->text, static_cast<float>(line->fontSize), line->fontStyle) * ppu;
        const float h = m.LineHeight(static_cast<float>(line->fontSize)) * ppu;
        // The box is centred in the widget, which matches the drawn text only while the line is
        // centred both ways.
        return {widget.center().x - w / 2, widget.center().y - h / 2, w, h};
    }
    static bool Readable(const LocationTrackingDisplay* d) {
        // A marker can be showing while its label is hidden, so the text component and its object
        // are checked as well.
        return Shows(d) && d->MainTextElement->enabled() &&
               d->MainTextElement->gameObject().activeInHierarchy();
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        // The comparison is strict, so boxes that only share an edge do not overlap.
        return std::min(a.xMax(), b.xMax()) > std::max(a.xMin(), b.xMin()) &&
               std::min(a.yMax(), b.yMax()) > std::max(a.yMin(), b.yMin());
    }
};

TEST_F(LabelSpacerTest, ThreeEnemiesInALineOfSightReadApartAndTheNearestKeepsItsSpot) {
    GameObject* near = Place("Near", {0, 0, 20});
    // The sideways offsets are tiny against depths of 32 and 45, so these labels would land almost
    // on the first one.
    GameObject* middle = Place("Middle", {0.2f, 0, 32});
    GameObject* far = Place("Far", {-0.2f, 0, 45});
    GameObject* alone = Place("Alone", {8, 0, 20});
    AddMarkers(Sheet());
    Frames(2);
    const std::vector<GameObject*> places{near, middle, far, alone};
    std::vector<const OnScreenDisplay*> shown;
    for (GameObject* p : places) {
        const OnScreenDisplay* d = OnScreenOf(p);
        ASSERT_TRUE(Shows(d)) << p->name << " is in view";
        // Hidden labels are left out, as they cannot cover anything. The farthest may be among
        // them here, so nothing is asked of it until the nearest has moved.
        if (Readable(d)) shown.push_back(d);
    }
    EXPECT_TRUE(Readable(OnScreenOf(near)));
    EXPECT_EQ(OnScreenOf(near)->labelDrop(), 0) << "the nearest label stays under its icon";
    EXPECT_EQ(OnScreenOf(alone)->labelDrop(), 0) << "a label with room keeps its spot";
    EXPECT_TRUE(Readable(OnScreenOf(alone)));
    EXPECT_GT(OnScreenOf(middle)->labelDrop(), 0);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(Overlap(GlyphBox(shown[i]), GlyphBox(shown[j])))
                << shown[i]->MainTextElement->text << " covers " << shown[j]->MainTextElement->text;

    // The nearest walks off to the side: the next one up takes back its own spot.
    near->transform().SetPosition({-8, 0, 20});
    Frames(2);
    EXPECT_EQ(OnScreenOf(middle)->labelDrop(), 0);
    EXPECT_TRUE(Readable(OnScreenOf(middle)));
    // The middle label now holds the undropped spot, so the farthest has to make way for it, and
    // with one fewer in line it must be readable.
    EXPECT_GT(OnScreenOf(far)->labelDrop(), 0);
    EXPECT_TRUE(Readable(OnScreenOf(far)));
}

}  // namespace
}  // namespace markers_test
