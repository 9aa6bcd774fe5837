// The menu kit's widgets as the screens make them: a slider's handle stays
// over its track at either end, so every slider of a column ends where its
// track does, whatever its value; and its fill has round ends, not points.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "scenes/menu_kit.h"

namespace {

// Gives every test an engine with a UI system and a screen of fixed size, so the pixel limits
// below do not depend on the default screen.
class MenuKitTest : public testing::Test {
  protected:
    MenuKitTest() {
        engine::Log::SetStderr(false);
        ui = &engine.GetOrAddSystem<engine::UISystem>();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }
    // Screen size and log output are static and would otherwise leak into the next test.
    ~MenuKitTest() override {
        engine::Screen::Reset();
        engine::Log::SetStderr(true);
    }
    engine::Engine engine;
    engine::UISystem* ui = nullptr;
};

// Compares the handle's screen rectangle with the track's at both ends of the range. A handle
// centred on the track's end would stick out by half its own width.
TEST_F(MenuKitTest, ASlidersHandleStaysOverItsTrackAtEitherEnd) {
    struct Case {
        const char* what;
        engine::Vector2 size;
        float value;
    };
    const Case cases[] = {
        {"a settings row at its maximum", {500, 36}, 100},
        {"a settings row at its minimum", {500, 36}, 0},
        {"a thick slider at its maximum", {360, 56}, 100},
        {"a thick slider at its minimum", {360, 56}, 0},
    };
    engine.BeginBuild();
    engine::RectTransform* canvas = scenes::MakeCanvas();
    std::vector<engine::Slider*> sliders;
    // The four sliders lie on top of each other in the middle of the canvas. That does no harm, as
    // each handle is compared with its own track alone.
    for (const Case& c : cases)
        sliders.push_back(
            scenes::MakeSlider(c.what, canvas, scenes::Placement::Center({0, 0}, c.size), 0, 100, c.value));
    engine.EndBuild();
    engine.Frame(1.0f / 60);
    for (size_t i = 0; i < sliders.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const engine::Rect track =
            static_cast<engine::RectTransform&>(sliders[i]->transform()).GetScreenRect();
        const engine::Rect handle = sliders[i]->handleRect.get()->GetScreenRect();
        // Half a pixel of slack allows for rounding in the layout.
        EXPECT_GE(handle.xMin(), track.xMin() - 0.5f);
        EXPECT_LE(handle.xMax(), track.xMax() + 0.5f);
    }
}

// Finds the fill's quad in the draw list and compares its corner widths with its height, for a
// thin and a thick slider. The value 60 of 100 gives both a fill with some length to draw.
TEST_F(MenuKitTest, ASlidersFillIsRoundedByHalfItsHeight) {
    engine.BeginBuild();
    engine::RectTransform* canvas = scenes::MakeCanvas();
    engine::Slider* thin =
        scenes::MakeSlider("thin", canvas, scenes::Placement::Center({0, 200}, {500, 36}), 0, 100, 60);
    engine::Slider* thick =
        scenes::MakeSlider("thick", canvas, scenes::Placement::Center({0, -200}, {360, 56}), 0, 100, 60);
    engine.EndBuild();
    engine.Frame(1.0f / 60);
    const engine::DrawList& list = ui->BuildDrawList();
    for (engine::Slider* slider : {thin, thick}) {
        SCOPED_TRACE(slider->gameObject().name);
        const engine::GameObject* fill = &slider->fillRect.get()->gameObject();
        bool drawn = false;
        for (const engine::DrawCommand& c : list.commands()) {
            auto* source = dynamic_cast<engine::Component*>(engine::Object::Resolve(c.source));
            // The fill is told from the track and the handle by the object that drew it, as all of
            // them may be quads.
            if (c.type != engine::DrawCommandType::Quad || !source || &source->gameObject() != fill) continue;
            drawn = true;
            // A round end is at most as wide as half the height: a fill 20 px high may have
            // corners up to 10.5 px, slack included. Wider ones would draw the end as a point.
            const float half = c.rect.height / 2 + 0.5f;
            EXPECT_LE(c.border.x, half) << "the left end's corner is wider than it is high";
            EXPECT_LE(c.border.z, half) << "the right end's corner is wider than it is high";
        }
        // Keeps the test from passing when no quad of the fill was found.
        EXPECT_TRUE(drawn);
    }
}

}  // namespace
