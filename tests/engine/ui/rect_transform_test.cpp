// Widget layout: anchors, pivots and sizes on screens of different shapes
// (16:9, 4:3, 21:9), nesting, turned and scaled widgets, hit tests, and the
// helpers that move and size a widget.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using engine::testing::Placement;

namespace {

// Compares within a hundredth of a unit by default, since positions pass through scale factors
// such as 2/3 that a float cannot hold exactly.
void ExpectRect(const Rect& got, const Rect& want, float eps = 1e-2f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.width, want.width, eps);
    EXPECT_NEAR(got.height, want.height, eps);
}

void ExpectPoint(Vector2 got, Vector2 want, float eps = 1e-2f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

class Layout : public engine::testing::UIFixture {};

}  // namespace

TEST_F(Layout, AnchorsAndPivotsOnSixteenByNineFourByThreeAndTwentyOneByNine) {
    // The canvas matches the reference height (1080 canvas units high on every screen), so
    // its width in canvas units follows the screen's shape.
    struct Screen_ {
        int w, h;
        float scale;
        // The expected numbers follow from the canvas width. At 1024 × 768 it is 1024 × 1080 / 768
        // = 1440 units, so topRight starts at 1440 - 10 - 300 = 1130, while its y stays 1080 - 10
        // - 150 = 920 on all four screens.
        Rect corner, topRight, topBar, centred, inset;  // canvas units
    };
    const Screen_ screens[] = {
        {1920,
         1080,
         1.0f,
         {20, 30, 200, 100},
         {1610, 920, 300, 150},
         {20, 1000, 1880, 80},
         {860, 390, 400, 200},
         {1620, 930, 280, 130}},
        {1280,
         720,
         2.0f / 3.0f,
         {20, 30, 200, 100},
         {1610, 920, 300, 150},
         {20, 1000, 1880, 80},
         {860, 390, 400, 200},
         {1620, 930, 280, 130}},
        {1024,
         768,
         768.0f / 1080.0f,
         {20, 30, 200, 100},
         {1130, 920, 300, 150},
         {20, 1000, 1400, 80},
         {620, 390, 400, 200},
         {1140, 930, 280, 130}},
        {2520,
         1080,
         1.0f,
         {20, 30, 200, 100},
         {2210, 920, 300, 150},
         {20, 1000, 2480, 80},
         {1160, 390, 400, 200},
         {2220, 930, 280, 130}},
    };
    RectTransform* canvas = MakeCanvas("Canvas");
    RectTransform* corner = MakeWidget("corner", canvas, {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}});
    RectTransform* topRight =
        MakeWidget("topRight", canvas, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {300, 150}});
    // Where the anchors are apart, the size is added to the distance between them: -40 makes the
    // bar 1920 - 40 = 1880 units wide. With the pivot in the middle, 20 units are left free at
    // each end.
    RectTransform* topBar = MakeWidget("topBar", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 80}});
    RectTransform* centred =
        MakeWidget("centred", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {400, 200}});
    RectTransform* inset = MakeWidget("inset", topRight, {});
    // Ten units in from each side of topRight, not of the canvas, so its 300 × 150 becomes 280 ×
    // 130 and it moves along with its parent.
    inset->Stretch({10, 10}, {10, 10});

    for (const Screen_& s : screens) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        // The same widgets are reused for all screens and no frame is run, so layout has to follow
        // the new size as soon as it is asked for.
        Screen::width = s.w;
        Screen::height = s.h;
        EXPECT_NEAR(canvas->gameObject().GetComponent<Canvas>()->scaleFactor(), s.scale, 1e-5f);
        const std::pair<RectTransform*, Rect> cases[] = {{corner, s.corner},
                                                         {topRight, s.topRight},
                                                         {topBar, s.topBar},
                                                         {centred, s.centred},
                                                         {inset, s.inset}};
        for (const auto& [rt, want] : cases) {
            SCOPED_TRACE(rt->name());
            ExpectRect(rt->GetCanvasRect(), want);
            // Pixels are canvas units times the scale factor, for position and size alike.
            const Rect px{want.x * s.scale, want.y * s.scale, want.width * s.scale, want.height * s.scale};
            ExpectRect(rt->GetScreenRect(), px);
            EXPECT_TRUE(rt->ContainsScreenPoint(px.center()));
            // One pixel past the right edge, then one below the bottom edge, to catch a rectangle
            // that is too large as well as one that is misplaced.
            EXPECT_FALSE(rt->ContainsScreenPoint({px.xMax() + 1, px.center().y}));
            EXPECT_FALSE(rt->ContainsScreenPoint({px.center().x, px.yMin() - 1}));
        }
        // The canvas itself covers the screen.
        ExpectRect(canvas->GetScreenRect(), {0, 0, static_cast<float>(s.w), static_cast<float>(s.h)});
    }
}

// The lower-left corner of a widget's own rectangle is minus pivot times size, so pivot (1, 1) on
// 100 × 40 gives (-100, -40). The anchored position (5, 5) does not enter into it. The stretched
// case is 1920 - 20 = 1900 wide and starts at -0.25 × 1900 = -475.
TEST_F(Layout, OwnRectangleCountsFromThePivot) {
    Screen::width = 1920;
    Screen::height = 1080;
    RectTransform* canvas = MakeCanvas("Canvas");
    struct Case {
        Placement p;
        Rect rect;
    };
    const Case cases[] = {
        {{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}}, {-50, -20, 100, 40}},
        {{{0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 40}}, {0, 0, 100, 40}},
        {{{0, 0}, {0, 0}, {1, 1}, {5, 5}, {100, 40}}, {-100, -40, 100, 40}},
        {{{0, 0}, {1, 0}, {0.25f, 0}, {0, 0}, {-20, 40}}, {-475, 0, 1900, 40}},  // stretched across
    };
    for (const Case& c : cases) {
        RectTransform* rt = MakeWidget("w", canvas, c.p);
        ExpectRect(rt->rect(), c.rect);
    }
}

TEST_F(Layout, TurnedAndScaledWidgetsAndHitTests) {
    Screen::width = 1920;
    Screen::height = 1080;
    RectTransform* canvas = MakeCanvas("Canvas");
    RectTransform* turned =
        MakeWidget("turned", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    turned->SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
    // The widget turns about its centre (960, 540), so width and height trade places: 50 units to
    // each side and 100 up and down.
    ExpectRect(turned->GetScreenRect(), {910, 440, 100, 200});
    // Corner 0 is the widget's own lower left and keeps its index when turned. Its offset (-100,
    // -50) becomes (50, -100), which gives (1010, 440).
    const auto corners = turned->GetScreenCorners();
    ExpectPoint(corners[0], {1010, 440});  // the lower-left corner went to the lower right
    ExpectPoint(corners[2], {910, 640});
    // 90 above the centre is inside the turned shape but outside the unturned one, whose half
    // height is 50. The next point, 80 to the right, is the other way round.
    EXPECT_TRUE(turned->ContainsScreenPoint({960, 630}));
    EXPECT_FALSE(turned->ContainsScreenPoint({1040, 540})) << "inside the unturned rectangle only";

    // A child of a scaled parent grows with it, about the parent's pivot.
    RectTransform* big = MakeWidget("big", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}});
    // The pivot is the lower-left corner, so (100, 100) stays put and the widget now reaches to
    // (300, 300).
    big->SetLocalScale({2, 2, 1});
    // Pinned by its own top-right corner to the parent's, at (300, 300). Its size doubles to 40 ×
    // 20, so it starts at (260, 280).
    RectTransform* child = MakeWidget("child", big, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 10}});
    ExpectRect(child->GetScreenRect(), {260, 280, 40, 20});
    Vector2 local;
    // The result counts from the child's pivot in its own units: (280, 290) is (-20, -10) from
    // (300, 300), and halving for the parent's scale gives (-10, -5).
    ASSERT_TRUE(child->ScreenPointToLocal({280, 290}, local));
    ExpectPoint(local, {-10, -5});

    // Scaled to nothing: nothing hits it and nothing breaks.
    big->SetLocalScale({0, 0, 1});
    // A scale of zero cannot be inverted, so both calls have to answer false instead of dividing
    // by it. The point was the child's lower-left corner before.
    EXPECT_FALSE(child->ContainsScreenPoint({260, 280}));
    EXPECT_FALSE(child->ScreenPointToLocal({260, 280}, local));
}

TEST_F(Layout, SizingAndPlacingHelpers) {
    Screen::width = 1280;
    Screen::height = 720;  // scale 2/3: the canvas is 1920 × 1080 units
    RectTransform* canvas = MakeCanvas("Canvas");
    RectTransform* half = MakeWidget("half", canvas, {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}});
    // The anchors already span half the canvas, 960 units, so a width of 300 needs a size delta of
    // -660. The vertical axis has to keep its full 1080.
    half->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    EXPECT_FLOAT_EQ(half->sizeDelta.x, 300 - 960);
    EXPECT_FLOAT_EQ(half->rect().width, 300);
    EXPECT_FLOAT_EQ(half->rect().height, 1080);

    RectTransform* panel = MakeWidget("panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel->SetOffsetMin({40, 20});
    // Setting one pair of edges must leave the other in place. The right edge is 60 in and the top
    // 30 in, so the size is 1920 - 40 - 60 = 1820 by 1080 - 20 - 30 = 1030.
    panel->SetOffsetMax({-60, -30});
    ExpectRect(panel->GetCanvasRect(), {40, 20, 1820, 1030});
    EXPECT_EQ(panel->offsetMin(), Vector2(40, 20));
    EXPECT_EQ(panel->offsetMax(), Vector2(-60, -30));

    // SetScreenPosition puts the pivot on the point, even under a turned, scaled parent.
    RectTransform* holder =
        MakeWidget("holder", canvas, {{0.2f, 0.3f}, {0.2f, 0.3f}, {0.5f, 0.5f}, {50, 0}, {10, 10}});
    holder->SetLocalEulerAngles({0, 0, 30});
    holder->SetLocalScale({1.5f, 1.5f, 1});
    RectTransform* marker = MakeWidget("marker", holder, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {16, 16}});
    // The point is in pixels, so it has to be taken back through the canvas scale and the holder's
    // turn and scale to find the anchored position.
    marker->SetScreenPosition({500, 400});
    // The marker's pivot is in its middle, which is why checking the centre is enough to check
    // where the pivot went.
    ExpectPoint(marker->GetScreenCenter(), {500, 400});
    ExpectPoint(UISystem::ScreenCenterOf(*marker), {500, 400});
}

TEST_F(Layout, WidgetOutsideAnyCanvasIsLaidOutAgainstTheScreen) {
    Screen::width = 800;
    Screen::height = 600;
    // With no canvas there is no scale factor, so one unit is one pixel, and the lower-right
    // anchor puts the left edge at 800 - 100 = 700.
    RectTransform* loose = MakeWidget("loose", nullptr, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}});
    ExpectRect(loose->GetScreenRect(), {700, 0, 100, 50});
    EXPECT_EQ(loose->rootCanvas(), nullptr);
}

TEST_F(Layout, PlainTransformInsideACanvasPassesItsParentRectangleOn) {
    Screen::width = 1920;
    Screen::height = 1080;
    RectTransform* canvas = MakeCanvas("Canvas");
    // This object has a plain Transform and so no rectangle of its own; the widget below it is
    // measured against the canvas instead.
    GameObject* group = GameObject::Create("group", canvas);
    GameObject* g = GameObject::CreateWith<RectTransform>("inner", &group->transform());
    // The cast is valid because CreateWith built the object with a RectTransform in place of the
    // plain kind.
    auto* inner = static_cast<RectTransform*>(&g->transform());
    inner->SetAnchorsAndPivot({1, 1}, {1, 1}, {1, 1});
    inner->sizeDelta = {100, 100};
    // Pinned to the canvas's top-right corner: 1920 - 100 = 1820 and 1080 - 100 = 980.
    ExpectRect(inner->GetScreenRect(), {1820, 980, 100, 100});
}

TEST_F(Layout, CanvasScaleFactorTable) {
    struct Case {
        int w, h;
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float weight;
        float factor;
    };
    using M = CanvasScaler::ScreenMatchMode;
    constexpr auto kWith = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The factor is the width ratio to the power of 1 - weight times the height ratio to the power
    // of weight, against a 1920 × 1080 reference. At 1024 × 768 and weight 0.5 that is the root of
    // 0.5333 × 0.7111, about 0.6158. Expand takes the smaller ratio, so the reference area fits;
    // Shrink takes the larger.
    const Case cases[] = {
        {1920, 1080, kWith, M::MatchWidthOrHeight, 0, 1},
        {1280, 720, kWith, M::MatchWidthOrHeight, 0, 2.0f / 3.0f},
        {1024, 768, kWith, M::MatchWidthOrHeight, 0, 1024.0f / 1920.0f},
        {1024, 768, kWith, M::MatchWidthOrHeight, 1, 768.0f / 1080.0f},
        {1024, 768, kWith, M::MatchWidthOrHeight, 0.5f, 0.615840f},  // geometric mean of the two
        {2520, 1080, kWith, M::MatchWidthOrHeight, 0, 1.3125f},
        {2520, 1080, kWith, M::MatchWidthOrHeight, 1, 1},
        {2520, 1080, kWith, M::MatchWidthOrHeight, 0.5f, 1.145644f},
        {960, 2160, kWith, M::MatchWidthOrHeight, 0.5f, 1},  // half as wide, twice as high
        {2520, 1080, kWith, M::MatchWidthOrHeight, 3, 1},    // weights past 1 count as 1
        {1024, 768, kWith, M::Expand, 0, 1024.0f / 1920.0f},
        {1024, 768, kWith, M::Shrink, 0, 768.0f / 1080.0f},
        {1024, 768, CanvasScaler::ScaleMode::ConstantPixelSize, M::MatchWidthOrHeight, 0, 2},
    };
    RectTransform* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
    auto* c = canvas->gameObject().GetComponent<Canvas>();
    // Set for the whole table although just the last row uses it, so the rows that scale with the
    // screen also prove that they ignore it.
    scaler->constantScaleFactor = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " weight " << k.weight);
        Screen::width = k.w;
        Screen::height = k.h;
        scaler->uiScaleMode = k.mode;
        scaler->screenMatchMode = k.match;
        scaler->matchWidthOrHeight = k.weight;
        EXPECT_NEAR(scaler->scaleFactor(), k.factor, 1e-5f);
        // The canvas is asked as well as the scaler, since layout reads the canvas and the two
        // have to agree at once, with no frame between.
        EXPECT_NEAR(c->scaleFactor(), k.factor, 1e-5f);
        // The canvas measures the screen divided by the factor, so a larger factor leaves fewer
        // units: 1024 / 0.7111 = 1440.
        EXPECT_NEAR(c->size().x, static_cast<float>(k.w) / k.factor, 1e-2f);
    }
    scaler->SetEnabled(false);
    EXPECT_EQ(c->scaleFactor(), 1.0f) << "a switched-off scaler leaves one unit per pixel";
}

TEST_F(Layout, BadScalerSettingsGiveScaleOneAndAreLoggedOnce) {
    // Made before the canvas, so that messages from its set-up are captured too.
    LogCapture log;
    RectTransform* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
    // A zero here would be a divisor in the width ratio, so the scaler gives up on scaling and
    // falls back to 1.
    scaler->referenceResolution = {0, 1080};
    EXPECT_EQ(scaler->scaleFactor(), 1.0f);
    // Asked a second time because the factor is read again and again during layout, and the error
    // must not be repeated with each read.
    EXPECT_EQ(scaler->scaleFactor(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("UI: canvas scaler on 'Canvas' has a reference resolution of 0 or less"));
}

TEST_F(Layout, CanvasOrGraphicOnAPlainTransformIsLogged) {
    LogCapture log;
    // Create gives a plain Transform, which has no size or anchors for a canvas or a graphic to
    // work with.
    GameObject* plain = GameObject::Create("NotACanvas");
    plain->AddComponent<Canvas>();
    plain->AddComponent<Image>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI: canvas 'NotACanvas' has a plain Transform"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI: graphic on 'NotACanvas' needs a RectTransform"));
    // After logging, both components are left out of drawing, so the draw list comes back empty
    // and nothing breaks.
    EXPECT_TRUE(ui->BuildDrawList().empty());
}
