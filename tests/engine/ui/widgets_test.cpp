// The widgets' own rules: toggles and sliders change and tell their listeners
// only on a real change, sliders clamp and round and follow a dragged pointer,
// images fill and size themselves, text fits its box, and listener lists
// survive listeners that remove themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using engine::testing::Placement;

namespace {

// The tests build widgets in code under a shared canvas, change them through their setters or
// through touches queued for the next frame, then read back values, anchors and sizes and what the
// listeners recorded. Queued touches have no effect until a frame runs, so a check on them comes
// after Frame or Tap. Expected numbers rest on the 1920 × 1080 screen, where one canvas unit is
// one pixel. The listener-list test uses a bare event and needs no engine.
class Widgets : public engine::testing::UIFixture {
  protected:
    // The base set-up runs first because it adds the input and widget systems. The screen size is
    // set before the canvas is made; with the height matched, 1080 / 1080 gives scale 1, which the
    // pixel positions in the drag test depend on.
    void SetUp() override {
        UIFixture::SetUp();
        Screen::width = 1920;
        Screen::height = 1080;
        canvas = MakeCanvas("Canvas");
    }
    RectTransform* canvas = nullptr;
};

// A screen controller whose handler a button is bound to.
struct HomeScreen : Behaviour {
    // The count is static so that it can still be read after the component is destroyed. It also
    // outlives a test, so the test that uses it sets it to zero first.
    static inline int homes = 0;
    void Home() { ++homes; }
};

}  // namespace

// Three of the changes are heard: off by the first tap, on by the second, and on again by the last
// SetIsOn. The repeated value, the silent setter and the tap while disabled add nothing to the
// list.
TEST_F(Widgets, ToggleFlipsOnClickAndTellsOnlyRealChanges) {
    Toggle* toggle = MakeWith<Toggle>("SoundToggle", canvas, {});
    RectTransform* check = MakeWidget("Checkmark", toggle->rectTransform(), {});
    // The toggle shows its state through this child's image, whose drawn alpha is 0 when off and 1
    // when on. The child object itself stays in place.
    toggle->graphic = check->gameObject().AddComponent<Image>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    const Vector2 at = UISystem::ScreenCenterOf(*toggle->rectTransform());

    ASSERT_TRUE(toggle->isOn());
    Tap(at);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->gameObject().GetComponent<Image>()->drawColor().a, 0.0f) << "the check mark hides";
    Tap(at);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->gameObject().GetComponent<Image>()->drawColor().a, 1.0f);
    toggle->SetIsOn(true);  // no change: nobody hears of it
    // Going off silently makes the SetIsOn(true) below a real change again, which supplies the
    // third entry in the list.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(true);
    toggle->SetInteractable(false);
    Tap(at);
    EXPECT_TRUE(toggle->isOn()) << "a greyed-out toggle does not flip";
    EXPECT_EQ(heard, (std::vector<bool>{false, true, true}));
}

// The rows share one slider and run in order, so whether a row is heard depends on the value the
// row before it left. Setting 5 is silent because setting 3 had already clamped the value to 1.
TEST_F(Widgets, SliderClampsRoundsAndTellsOnlyRealChanges) {
    struct Case {
        float min, max;
        bool whole;
        float set, value;
        bool heard;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, true},
        {0, 1, false, 0.25f, 0.25f, false},  // the same value again: silent
        {0, 1, false, 3, 1, true},
        {0, 1, false, 5, 1, false},  // clamped to the value it already has
        {0, 1, false, -2, 0, true},
        {10, 60, false, 35.5f, 35.5f, true},
        {10, 60, true, 35.4f, 35, true},
        {10, 60, true, 35.2f, 35, false},  // rounds to the value it has
        {10, 60, true, 70, 60, true},
        {10, 60, true, 1, 10, true},
    };
    Slider* slider = MakeWith<Slider>("ZoomSlider", canvas, {});
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " set " << c.set);
        // The range and rounding are set before the record is cleared, since narrowing a range can
        // move the value and notify by itself. Clearing afterwards leaves just what SetValue
        // sends.
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        heard.clear();
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_EQ(heard.size(), c.heard ? 1u : 0u);
        // A failed EXPECT does not stop the test, so the emptiness check keeps the index valid
        // when the expected notification did not arrive.
        if (c.heard && !heard.empty()) {
            EXPECT_FLOAT_EQ(heard[0], c.value);
        }
    }
    heard.clear();
    slider->SetValueWithoutNotify(20);
    EXPECT_FLOAT_EQ(slider->value(), 20);
    EXPECT_TRUE(heard.empty());
    LogCapture log;
    // The slider refuses a NaN: it keeps 20 and logs an error with the widget's name. The list is
    // not cleared after this, so the final check for a lone 15 also proves the NaN told nobody.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 20);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "UI: slider 'ZoomSlider' was given a value that is not a number"));
    // Narrowing the range clamps the value and tells the listeners.
    slider->SetMaxValue(15);
    EXPECT_FLOAT_EQ(slider->value(), 15);
    EXPECT_EQ(heard, (std::vector<float>{15}));
}

TEST_F(Widgets, SliderFillAndHandleFollowTheValue) {
    struct Case {
        Slider::Direction direction;
        // Indexes the anchor vectors: 0 picks x for the horizontal directions, 1 picks y for the
        // vertical ones.
        int axis;
        float fillMin, fillMax, handleAt;  // along the axis, for value 0.3
    };
    const Case cases[] = {
        {Slider::Direction::LeftToRight, 0, 0, 0.3f, 0.3f},
        {Slider::Direction::RightToLeft, 0, 0.7f, 1, 0.7f},
        {Slider::Direction::BottomToTop, 1, 0, 0.3f, 0.3f},
        {Slider::Direction::TopToBottom, 1, 0.7f, 1, 0.7f},
    };
    for (const Case& c : cases) {
        Slider* slider = MakeWith<Slider>("Slider", canvas, {});
        RectTransform* fill = MakeWidget("Fill", slider->rectTransform(), {});
        RectTransform* handle = MakeWidget("Handle", slider->rectTransform(), {});
        slider->direction = c.direction;
        slider->fillRect = fill;
        slider->handleRect = handle;
        // No frame runs before the checks, so the setter itself has to bring the fill and handle
        // anchors up to date.
        slider->SetValue(0.3f);
        EXPECT_NEAR(fill->anchorMin[c.axis], c.fillMin, 1e-6f);
        EXPECT_NEAR(fill->anchorMax[c.axis], c.fillMax, 1e-6f);
        EXPECT_NEAR(handle->anchorMin[c.axis], c.handleAt, 1e-6f);
        EXPECT_NEAR(handle->anchorMax[c.axis], c.handleAt, 1e-6f);
    }
    // A Filled image as the fill is filled instead of stretched.
    Slider* health = MakeWith<Slider>("playerHealthSlider", canvas, {});
    RectTransform* bar = MakeWidget("Fill", health->rectTransform(), {});
    Image* image = bar->gameObject().AddComponent<Image>();
    image->type = ImageType::Filled;
    health->fillRect = bar;
    // With a range of 0 to 100, a value of 40 becomes a fill amount of 40 / 100 = 0.4. The bar
    // keeps its centred anchors because a filled image is cut by its amount, not by its rectangle.
    health->SetMaxValue(100);
    health->SetValue(40);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    EXPECT_EQ(bar->anchorMax, Vector2(0.5f, 0.5f)) << "anchors left alone";
}

TEST_F(Widgets, DraggingOnASliderSetsTheValueFromThePointer) {
    // A 400-unit track centred on the screen; the screen is 1920 × 1080 at scale 1.
    Slider* slider =
        MakeWith<Slider>("ZoomSlider", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 40}});
    RectTransform* area = MakeWidget("Fill Area", slider->rectTransform(), {});
    // Insetting 20 units on each side of the 440-unit slider leaves the 400-unit track. Pointer
    // positions are measured along this parent of the fill, not along the slider's full width.
    area->Stretch({20, 0}, {20, 0});
    RectTransform* fill = MakeWidget("Fill", area, {});
    slider->fillRect = fill;
    slider->SetMinValue(20);
    slider->SetMaxValue(60);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The track runs from x = 760 to x = 1160. A pointer 100 units in gives 20 + 100 / 400 × 40 =
    // 30, and one 300 units in gives 50.
    const float left = 960 - 200, y = 540;

    InputQueue::TouchBegin(0, {left + 100, y});  // a quarter along the track
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 30);
    // The slider is 40 units high, so y = 740 is far outside it. The finger that pressed it keeps
    // control until it lifts, and movement across the track does not count.
    InputQueue::TouchMove(0, {left + 300, y + 200});  // off the slider vertically: still dragging
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 50);
    InputQueue::TouchMove(0, {left + 900, y});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 60) << "clamped at the end of the track";
    InputQueue::TouchEnd(0, {left + 900, y});
    Frame();
    // One entry for each of the three changes; lifting the finger at the clamped end adds no
    // fourth.
    EXPECT_EQ(heard, (std::vector<float>{30, 50, 60}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);

    slider->SetWholeNumbers(true);
    InputQueue::TouchBegin(1, {left + 133, y});  // 0.3325 of the way: 33.3 rounds to 33
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 33);
    InputQueue::TouchEnd(1, {left + 133, y});
    Frame();

    // Had this press been taken, the value would have become 20 + 10 / 400 × 40 = 21, so an
    // unchanged 33 shows it was ignored.
    slider->SetInteractable(false);
    InputQueue::TouchBegin(2, {left + 10, y});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 33) << "a greyed-out slider does not move";
}

// The image starts stretched over the canvas with a zero size delta. Native sizing must therefore
// pull the anchors together as well: with stretched anchors a delta of 256 would be added to the
// canvas width instead of being the width.
TEST_F(Widgets, ImageFillAndNativeSize) {
    Image* image =
        MakeWith<Image>("Crosshair", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false);
    struct Case {
        float set, fill;
    };
    for (const Case& c : {Case{0.5f, 0.5f}, Case{-1, 0}, Case{2, 1}, Case{0.25f, 0.25f}}) {
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill);
    }
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta, Vector2(0, 0)) << "no picture: nothing to size to";

    const TextureHandle tex = ImageStore::Solid("widgets_test_card", 256, 128, Color::Red());
    image->sprite = ImageStore::WholeSprite(tex);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta, Vector2(256, 128));
    EXPECT_EQ(image->rectTransform()->anchorMax, image->rectTransform()->anchorMin);
    EXPECT_NEAR(image->rectTransform()->GetScreenRect().width, 256, 1e-3f);

    // The sprite now covers part of the texture, and its size comes from that part, 64 × 32, not
    // from the 256 × 128 picture.
    image->sprite.x = 16;
    image->sprite.width = 64;
    image->sprite.height = 32;
    EXPECT_EQ(image->spriteSize(), Vector2(64, 32));

    RawImage* raw = MakeWith<RawImage>("Showcase", canvas, {}, false);
    raw->texture = tex;
    // A raw image takes its native size from the part of the texture it shows: half of 256 wide by
    // the whole 128 high gives 128 × 128.
    raw->uvRect = {0, 0, 0.5f, 1};
    raw->SetNativeSize();
    EXPECT_EQ(raw->rectTransform()->sizeDelta, Vector2(128, 128));
}

TEST_F(Widgets, BestFitShrinksTheFontUntilTheTextFits) {
    struct Case {
        std::string text;
        Vector2 box;
        int fontSize;
        bool wrap;
        int fitted;
    };
    // Default metrics: 0.55 × size per character, lines 1.15 × size apart.
    const Case cases[] = {
        {"Hello world", {100, 30}, 40, false, 16},         // 11 characters must fit 100 units
        {"Hello world", {100, 30}, 12, false, 12},         // already fits: never grows
        {"Hello world", {40, 60}, 40, true, 14},           // two lines of 5 characters, 40 wide
        {"Hello world", {40, 60}, 40, false, 10},          // no wrapping: the minimum, still too wide
        {"MISSION\nCOMPLETE", {200, 100}, 60, false, 43},  // two lines: the height decides
        {"", {10, 10}, 30, false, 30},                     // nothing to fit
    };
    Text* text = MakeWith<Text>("Message", canvas, {}, false);
    text->bestFit = true;
    // The result is the largest size that fits, from the asked size down to the minimum. For the
    // first row 11 × 0.55 × 16 = 96.8 fits in 100, while size 17 needs 102.85. For the two-line
    // row 2 × 1.15 × 43 = 98.9 fits, while 44 needs 101.2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->text = c.text;
        text->fontSize = c.fontSize;
        text->wrap = c.wrap;
        text->rectTransform()->sizeDelta = c.box;
        EXPECT_EQ(text->fittedFontSize(), c.fitted);
        // The next size is measured just when the search stopped between its limits. At the
        // minimum the text may still overflow, and at the asked size nothing larger is allowed. A
        // width of 0 passed to Measure stands for no wrapping.
        if (c.fitted > text->resizeTextMinSize && c.fitted < c.fontSize) {
            // The next size up really does not fit.
            const Vector2 m = FontMetrics::Current().Measure(c.text, static_cast<float>(c.fitted + 1),
                                                             text->fontStyle, c.wrap ? c.box.x : 0);
            EXPECT_TRUE(m.x > c.box.x || m.y > c.box.y);
        }
    }
    text->bestFit = false;
    EXPECT_EQ(text->fittedFontSize(), text->fontSize);
}

// Nothing on the text changes between the checks, so each fitted size must come from the metrics
// installed at that moment and not from an earlier answer.
TEST_F(Widgets, InstalledFontMetricsReplaceTheGuess) {
    struct Wide : FontMetrics {
        float Advance(char32_t, float size, FontStyle) const override { return size; }
    };
    Text* text = MakeWith<Text>("Message", canvas, {}, false);
    text->bestFit = true;
    text->wrap = false;
    text->text = "ABCD";
    text->fontSize = 50;
    text->rectTransform()->sizeDelta = {100, 100};
    EXPECT_EQ(text->fittedFontSize(), 45);  // 4 × 0.55 × 45 = 99
    FontMetrics::SetCurrent(std::make_shared<Wide>());
    EXPECT_EQ(text->fittedFontSize(), 25);  // 4 × 25 = 100
    // Null brings the default metrics back. The installed metrics are shared state, so leaving the
    // wide ones in would change text sizes in later tests.
    FontMetrics::SetCurrent(nullptr);
    EXPECT_EQ(text->fittedFontSize(), 45);
    // The string is three bytes but two characters, so the width is 2 × 0.55 × 10 = 11. Counting
    // bytes would give 16.5.
    EXPECT_EQ(FontMetrics::Current().LineWidth("h\xC3\xA9", 10, FontStyle::Normal), 11.0f)
        << "é is one character";
}

TEST(UIEvents, ListenersMayRemoveThemselvesAndOthersWhileInvoked) {
    UIEvent<int> event;
    std::vector<std::string> calls;
    // Declared before the listeners because a listener's id exists only once AddListener has
    // returned. The lambda captures both by reference and reads the real ids when it is called.
    ListenerId self = 0, later = 0;
    event.AddListener([&](int v) { calls.push_back("first " + std::to_string(v)); });
    self = event.AddListener([&](int) {
        calls.push_back("once");
        event.RemoveListener(self);
        event.RemoveListener(later);
        // A listener added during a call waits for the next one, so "added" is missing from the
        // first round and appears in the second.
        event.AddListener([&](int) { calls.push_back("added"); });
    });
    later = event.AddListener([&](int) { calls.push_back("removed before its turn"); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "once"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
    EXPECT_EQ(event.listenerCount(), 2u);
    EXPECT_FALSE(event.RemoveListener(self)) << "already gone";

    // By the time this listener clears the list, "first" and "added" have had their turn. The one
    // registered after it is gone before its own, so round three records two calls and round four
    // none.
    event.AddListener([&](int) { event.RemoveAllListeners(); });
    event.AddListener([&](int) { calls.push_back("after clear"); });
    calls.clear();
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3", "added"}));
    EXPECT_EQ(event.listenerCount(), 0u);
    event.Invoke(4);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Widgets, HandlerOfADestroyedScreenIsNotCalled) {
    Button* home = MakeWith<Button>("Home", canvas, {});
    HomeScreen::homes = 0;
    HomeScreen* screen = GameObject::Create("UIManagers")->AddComponent<HomeScreen>();
    // The handler is bound as an object and a member function, which lets the event find out
    // whether the object still exists before calling it.
    home->onClick.AddListener(screen, &HomeScreen::Home);
    const Vector2 at = UISystem::ScreenCenterOf(*home->rectTransform());
    Tap(at);
    EXPECT_EQ(HomeScreen::homes, 1);
    Destroy(&screen->gameObject());
    // This frame lets the destruction finish before the second tap. The button itself stays alive
    // and can still be clicked.
    Frame();
    Tap(at);  // would call into freed memory if the binding were not checked
    EXPECT_EQ(HomeScreen::homes, 1);
}

namespace {

TEST_F(Widgets, APressWhereASliderSaysAValueLiesReachesItAtBothEnds) {
    // The track fills the slider, so the value's far end is the slider's own edge.
    Slider* slider =
        MakeWith<Slider>("Slider", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    RectTransform* area = MakeWidget("Handle Area", slider->rectTransform(), {});
    area->Stretch({0, 0}, {0, 0});
    slider->handleRect = MakeWidget("Handle", area, {});
    slider->SetMinValue(75);
    slider->SetMaxValue(150);
    slider->SetWholeNumbers(true);
    // The points go from value to screen and back. On a track from x = 760 to x = 1160, 120 lies
    // (120 - 75) / 75 = 0.6 along, at x = 1000, and 150 lies on the right edge, which must count
    // as a hit. Each target differs from the one before, so a missed tap would leave the wrong
    // value.
    for (float target : {150.0f, 75.0f, 120.0f}) {
        const Vector2 at = slider->ScreenPointForValue(target);
        EXPECT_EQ(ui->SelectableAt(at), slider) << target;
        Tap(at);
        EXPECT_FLOAT_EQ(slider->value(), target);
    }
}

}  // namespace
