// The level's HUD laid out on 16:9, 4:3 and 21:9 screens: no thumb control
// overlaps another or covers a read-out (health, kills, timer, pause, cash,
// ammunition, the animal alert, the crosshair), and every control is whole on
// the screen. And the level's dialogs as drawn: the promotion button under an
// outcome dialog has a label of a readable size, and the gun warning hides the
// objective dialog it is put up over.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "scenes/level_hud.h"

namespace {

// One screen to lay the HUD out on. The name doubles as the suffix of the test's name, where its
// colon is replaced.
struct Aspect {
    const char* name;
    int width, height;
};
// All three screens are 1080 high, so the cases differ in width alone: 1440 / 1080 is 4:3 and 2520
// / 1080 is 2.33, or 21:9. The narrow 4:3 case leaves the controls the least room side by side.
constexpr Aspect kAspects[] = {{"16:9", 1920, 1080}, {"4:3", 1440, 1080}, {"21:9", 2520, 1080}};

// A widget's screen rectangle, copied once the HUD is laid out, so the pair checks work on plain
// numbers and not on live transforms.
struct Box {
    std::string name;
    engine::Rect rect;
    bool control;  // a thumb control (else a read-out it must not cover)
};

// True when the two share some area. The comparisons are strict, so widgets that merely touch
// pass: with a spanning x 0 to 100 and b spanning 100 to 200, min(100, 200) > max(0, 100) is 100 >
// 100, which is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.xMax(), b.xMax()) > std::max(a.xMin(), b.xMin()) &&
           std::min(a.yMax(), b.yMax()) > std::max(a.yMin(), b.yMin());
}

// The cast is unchecked: the component must be non-null and sit on a UI object, whose transform is
// a RectTransform.
engine::RectTransform* Rt(engine::Component* c) {
    return static_cast<engine::RectTransform*>(&c->transform());
}
engine::RectTransform* Rt(engine::GameObject* g) {
    return static_cast<engine::RectTransform*>(&g->transform());
}
// For read-outs whose handle is a text or slider inside a larger box: the parent's rectangle
// stands for the whole read-out. A transform without a parent gives null, which the caller has to
// test for.
engine::RectTransform* ParentRt(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform().parent());
}

class LevelHudLayoutTest : public testing::TestWithParam<Aspect> {
  protected:
    // The UI system is added before a HUD is built, because the frame that lays the HUD out needs
    // it in the engine.
    LevelHudLayoutTest() {
        engine::Log::SetStderr(false);
        engine.GetOrAddSystem<engine::UISystem>();
    }
    // The screen size and the log's stderr switch are static, so they would carry over into the
    // next test if they were not put back here.
    ~LevelHudLayoutTest() override {
        engine::Screen::Reset();
        engine::Log::SetStderr(true);
    }
    // The classic level's HUD at this case's screen size, laid out by one frame.
    HudHandles BuildClassicHud() {
        // The size goes in before the build and the frame, so that both see this case's screen and
        // not the one left by the reset.
        engine::Screen::width = GetParam().width;
        engine::Screen::height = GetParam().height;
        scenes::LevelHudSheet sheet;
        sheet.modeName = "CLASSIC";
        engine.BeginBuild();
        HudHandles hud = scenes::BuildLevelHud(sheet);
        engine.EndBuild();
        // Screen rectangles are read after this frame; before it the new widgets have not been
        // laid out.
        engine.Frame(1.0f / 60);
        return hud;
    }
    engine::Engine engine;
};

// Takes the screen rectangle of sixteen widgets, eight controls and eight read-outs, then compares
// them pair by pair. Of the 120 pairs the 28 between two read-outs are skipped, which leaves 92 to
// check on each screen.
TEST_P(LevelHudLayoutTest, NoThumbControlOverlapsAnotherOrCoversAReadOut) {
    HudHandles hud = BuildClassicHud();

    // A widget before its rectangle is known. The pointer is kept apart from Box so that it can be
    // tested for null before it is used.
    struct Named {
        const char* name;
        engine::RectTransform* rt;
        bool control;
    };
    // A new HUD control has to be added here to be checked. Read-outs whose handle is an inner
    // text or slider go in by their parent, so the box around them counts too; pause, alert and
    // crosshair go in as they are.
    const Named widgets[] = {
        {"movement stick", hud.moveStick, true},
        {"FIRE", Rt(hud.fire), true},
        {"ZOOM", Rt(hud.zoom), true},
        {"RUN", Rt(hud.run), true},
        {"JUMP", Rt(hud.jump), true},
        {"GUN", Rt(hud.gunChange), true},
        {"RELOAD", Rt(hud.reload), true},
        {"zoom slider", Rt(hud.zoomSlider), true},
        {"health", ParentRt(hud.healthSlider), false},
        {"kills", ParentRt(hud.killText), false},
        {"timer", ParentRt(hud.timerText), false},
        {"pause", Rt(hud.pause), false},
        {"cash", ParentRt(hud.damageCashText), false},
        {"ammunition", ParentRt(hud.ammoText), false},
        {"animal alert", Rt(hud.alert), false},
        {"crosshair", Rt(hud.crosshair), false},
    };
    std::vector<Box> boxes;
    for (const Named& w : widgets) {
        // Stops with the widget's name, since the next line reads through the pointer.
        ASSERT_NE(w.rt, nullptr) << w.name;
        boxes.push_back({w.name, w.rt->GetScreenRect(), w.control});
    }
    const engine::Rect screen{0, 0, static_cast<float>(GetParam().width),
                              static_cast<float>(GetParam().height)};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        if (a.control) {
            // Edges are inclusive: a control flush with the screen's edge is still whole.
            // Read-outs are not held to this.
            EXPECT_TRUE(a.rect.xMin() >= 0 && a.rect.yMin() >= 0 && a.rect.xMax() <= screen.xMax() &&
                        a.rect.yMax() <= screen.yMax())
                << a.name << " reaches off the screen";
        }
        // Starting at i + 1 visits each pair once and never compares a widget with itself.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            // Two read-outs may overlap; a pair matters when at least one of the two is a control.
            // The failure text gives both rectangles as position and size, to show how far they
            // run into each other.
            if (!a.control && !b.control) continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.name
                                                  << fmt::format(" [{:.0f},{:.0f} {:.0f}x{:.0f}]", a.rect.x,
                                                                 a.rect.y, a.rect.width, a.rect.height)
                                                  << " overlaps " << b.name
                                                  << fmt::format(" [{:.0f},{:.0f} {:.0f}x{:.0f}]", b.rect.x,
                                                                 b.rect.y, b.rect.width, b.rect.height);
        }
    }
}

// Glyphs as wide as the game's bold face draws its capitals (the guess of the default
// metrics is narrower than any real face).
class WideCapitals : public engine::FontMetrics {
  public:
    // The width depends on the size alone, not on the character or the style: at size 30 every
    // glyph advances 22.2. That makes the result independent of the fonts installed.
    float Advance(char32_t, float fontSize, engine::FontStyle) const override { return fontSize * 0.74f; }
};

// Compares the width of each thumb's word, at the font size fitted to its box, with the width of
// the button's face, both in screen pixels.
TEST_P(LevelHudLayoutTest, EveryThumbsWordStaysInsideItsRoundFace) {
    // Set before the HUD is built, so that the fitted font sizes and the measurement below rest on
    // the same glyph widths.
    engine::FontMetrics::SetCurrent(std::make_shared<WideCapitals>());
    HudHandles hud = BuildClassicHud();
    for (engine::Button* thumb : {hud.fire, hud.zoom, hud.jump, hud.run, hud.gunChange, hud.reload}) {
        ASSERT_NE(thumb, nullptr);
        // The label is looked up below the button, so a thumb button without a text in it fails
        // here by name.
        auto* label = thumb->gameObject().GetComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr) << thumb->gameObject().name;
        const engine::Rect face = Rt(thumb)->GetScreenRect();
        const engine::RectTransform* box = Rt(label);
        // Font metrics work in the label's own units while the face is in screen pixels. A label
        // 80 units wide that covers 120 px gives 1.5, so a word of 40 units is 60 px wide.
        const float pixelsPerUnit = box->GetScreenRect().width / box->rect().width;
        const float width = engine::FontMetrics::Current().LineWidth(
                                label->text, static_cast<float>(label->fittedFontSize()), label->fontStyle) *
                            pixelsPerUnit;
        // At the word's height the round face is nearly as wide as it is; keep a rim's width clear.
        EXPECT_LE(width, face.width * 0.8f)
            << "'" << label->text << "' on a face " << face.width << " px wide";
    }
    // The current metrics are shared by the whole process, so the wide ones are taken out again
    // for the tests that follow.
    engine::FontMetrics::SetCurrent(nullptr);
}

// ---- the dialogs ------------------------------------------------------------------

class LevelDialogsTest : public testing::Test {
  protected:
    // Builds the HUD but runs no frame. Each test first switches on the dialogs it wants and then
    // runs the frame, so that they are laid out and drawn as active.
    LevelDialogsTest() {
        engine::Log::SetStderr(false);
        ui = &engine.GetOrAddSystem<engine::UISystem>();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        scenes::LevelHudSheet sheet;
        sheet.modeName = "CLASSIC";
        sheet.reward = "+500 COINS";
        // A single promotion, so crossPromos[0] is the entry the tests use.
        sheet.promos = {{"PLAY ANOTHER GAME OF OURS", "https://ridgefire.example/games"}};
        engine.BeginBuild();
        hud = scenes::BuildLevelHud(sheet);
        engine.EndBuild();
    }
    ~LevelDialogsTest() override {
        engine::Screen::Reset();
        engine::Log::SetStderr(true);
    }
    // Leads from a draw command back to the object it was drawn for. The id may no longer resolve,
    // or may resolve to something that is not a component; both give null, which callers have to
    // allow for.
    static engine::GameObject* SourceOf(const engine::DrawCommand& c) {
        auto* component = dynamic_cast<engine::Component*>(engine::Object::Resolve(c.source));
        return component ? &component->gameObject() : nullptr;
    }
    // The root counts as being under itself, and a null object is under nothing, so the result of
    // SourceOf can be passed in unchecked.
    static bool Under(const engine::GameObject* g, const engine::GameObject* root) {
        return g && (g == root || g->transform().IsChildOf(root->transform()));
    }
    // Relies on the dialog having a child called "Panel"; a dialog without one gives null.
    static engine::GameObject* PanelOf(engine::GameObject* dialog) {
        engine::Transform* panel = dialog->transform().Find("Panel");
        return panel ? &panel->gameObject() : nullptr;
    }
    /// The draw list from the quad of `dialog`'s panel on: its index, or -1.
    int PanelIndex(const engine::DrawList& list, engine::GameObject* dialog) const {
        const engine::GameObject* panel = PanelOf(dialog);
        // The first matching quad wins. The list is in drawing order, so a higher index means
        // drawn later and therefore on top.
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].type == engine::DrawCommandType::Quad && SourceOf(list[i]) == panel)
                return static_cast<int>(i);
        return -1;
    }

    engine::Engine engine;
    // Owned by the engine above; valid as long as the engine is.
    engine::UISystem* ui = nullptr;
    HudHandles hud;
};

// Checks the label in the draw list, not the Text component, so the font size tested is the one
// really drawn.
TEST_F(LevelDialogsTest, ThePromotionButtonsLabelIsReadable) {
    // The promotion button sits under the completed dialog and has its own switch, so both are
    // turned on before the frame.
    hud.completed->SetActive(true);
    hud.crossPromos[0]->SetActive(true);
    engine.Frame(1.0f / 60);
    const engine::DrawList& list = ui->BuildDrawList();
    const engine::Rect button =
        static_cast<engine::RectTransform&>(hud.crossPromos[0]->transform()).GetScreenRect();
    int labels = 0;
    for (const engine::DrawCommand& c : list.commands()) {
        // Skips quads and the texts of other objects; what remains is lettering on the promotion
        // button itself.
        if (c.type != engine::DrawCommandType::Text || !Under(SourceOf(c), hud.crossPromos[0])) continue;
        ++labels;
        // Readable here means at least three tenths of the button's height, and the next check
        // caps it at the full height: a button 80 px high needs lettering of 24 to 80 px.
        EXPECT_GE(c.fontSize, button.height * 0.3f)
            << "'" << list.TextOf(c) << "' on a button " << button.height << " px high";
        EXPECT_LE(c.fontSize, button.height);
    }
    // Without this count the loop would pass even if the label were never drawn.
    EXPECT_EQ(labels, 1);
}

// A dialog's row of buttons (RESUME / RESTART / HOME and the others) letters
// each word on one line, a rim of a quarter of its button's height clear on
// either side: RESTART and RESUME ran nearly into their rounded ends.
TEST_F(LevelDialogsTest, EveryDialogButtonsWordKeepsClearOfItsEnds) {
    // Built again with the wide metrics in place, as the game builds with its font's.
    engine::FontMetrics::SetCurrent(std::make_shared<WideCapitals>());
    // This is a second HUD in the same engine. The fixture's own was built with the default
    // metrics, so the checks below use `wide` and not `hud`.
    scenes::LevelHudSheet sheet;
    sheet.modeName = "CLASSIC";
    engine.BeginBuild();
    const HudHandles wide = scenes::BuildLevelHud(sheet);
    engine.EndBuild();
    engine.Frame(1.0f / 60);
    const engine::FontMetrics& metrics = engine::FontMetrics::Current();
    for (engine::GameObject* dialog : {wide.paused, wide.failed, wide.timeUp, wide.completed, wide.rateUs}) {
        // None of these dialogs is switched on in this test, so the search is passed true to take
        // in inactive children as well.
        for (engine::Button* button : dialog->GetComponentsInChildren<engine::Button>(true)) {
            engine::Transform* label = button->transform().Find("Text");
            auto* word = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
            // Buttons without a child called "Text", or with an empty one, have no word to measure
            // and are passed over.
            if (!word || word->text.empty()) continue;
            SCOPED_TRACE(dialog->name + " " + word->text);
            const engine::Rect face = Rt(button)->GetScreenRect();
            auto* wordRt = Rt(word);
            const float pixelsPerUnit = wordRt->GetScreenRect().width / wordRt->rect().width;
            const float size = static_cast<float>(word->fittedFontSize());
            // A label that does not wrap is measured with a wrap width of 0, and one that does
            // with its own box, so the line count matches how the label is set to break.
            const float wrapWidth = word->wrap ? wordRt->rect().width : 0;
            EXPECT_EQ(metrics.LineCount(word->text, size, word->fontStyle, wrapWidth), 1);
            const float width =
                metrics.Measure(word->text, size, word->fontStyle, wrapWidth).x * pixelsPerUnit;
            // Halving the spare width takes the word as centred. On a button 300 x 80 px a word of
            // 250 px leaves 25 on either side, enough for the 20 required; one of 270 px leaves 15
            // and fails.
            EXPECT_GE((face.width - width) / 2, face.height / 4)
                << width << " px wide on a button " << face.width << " x " << face.height << " px";
        }
    }
    engine::FontMetrics::SetCurrent(nullptr);
}

// Shows both dialogs at once and reads the draw list: the warning's panel must come after the
// objective's, be opaque, and reach past everything the objective has drawn.
TEST_F(LevelDialogsTest, TheGunWarningHidesTheObjectiveUnderIt) {
    hud.objective->SetActive(true);
    hud.gunWarning->SetActive(true);
    engine.Frame(1.0f / 60);
    const engine::DrawList& list = ui->BuildDrawList();
    const int objectiveAt = PanelIndex(list, hud.objective);
    const int warningAt = PanelIndex(list, hud.gunWarning);
    // An index of -1 means the panel was not drawn. Both checks are assertions because the indices
    // are used to read the list below.
    ASSERT_GE(objectiveAt, 0);
    ASSERT_GT(warningAt, objectiveAt) << "the warning is drawn over the objective";
    const engine::DrawCommand& warning = list[static_cast<size_t>(warningAt)];
    EXPECT_FLOAT_EQ(warning.color.a, 1.0f) << "nothing shows through the warning's panel";
    // Everything of the objective lies inside the warning's panel, clear of its rounded corners.
    const engine::Rect inner{warning.rect.x + 16, warning.rect.y + 16, warning.rect.width - 32,
                             warning.rect.height - 32};
    // Runs from the objective's panel up to the warning's, skipping what other objects drew in
    // between. The inset of 16 on every side turns a warning panel of 600 x 400 at (100, 100) into
    // an inner area from 116 to 684 across and 116 to 484 down, and each rectangle must lie within
    // it.
    for (int i = objectiveAt; i < warningAt; ++i) {
        const engine::DrawCommand& c = list[static_cast<size_t>(i)];
        if (!Under(SourceOf(c), hud.objective)) continue;
        EXPECT_TRUE(c.rect.xMin() >= inner.xMin() && c.rect.yMin() >= inner.yMin() &&
                    c.rect.xMax() <= inner.xMax() && c.rect.yMax() <= inner.yMax())
            << SourceOf(c)->name << " \"" << list.TextOf(c) << "\" shows beside the warning";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelHudLayoutTest, testing::ValuesIn(kAspects),
                         [](const testing::TestParamInfo<Aspect>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "16:9" becomes "Aspect16x9".
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ':', 'x');
                             return "Aspect" + n;
                         });

}  // namespace
