// Pointer dispatch: what counts as a click, what a press reaches when widgets
// overlap or sit on other canvases, held buttons under several fingers at once,
// and the script runner's questions (what is on top, can this be tapped).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using engine::testing::Placement;

namespace {

// Counts what a button hears.
struct Heard {
    int down = 0, up = 0, clicks = 0;
    // The listeners capture this, so the Heard object must stay at its address for as long as the
    // button can call them. Assigning Heard{} to it resets the counts and keeps the listeners
    // working.
    void Listen(Button* b) {
        b->onPointerDown.AddListener([this] { ++down; });
        b->onPointerUp.AddListener([this] { ++up; });
        b->onClick.AddListener([this] { ++clicks; });
    }
};

class Dispatch : public engine::testing::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        // On the 1280 × 720 screen a canvas unit is 2/3 of a pixel. A is centred at (960 - 300,
        // 540) units, which is pixel (440, 360), and is about 133 pixels wide; B's centre is at
        // (840, 360).
        a = MakeWith<Button>("A", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {200, 100}});
        b = MakeWith<Button>("B", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {200, 100}});
        heardA.Listen(a);
        heardB.Listen(b);
    }
    // Worked out from the current layout at each call, so it follows a button that a test has
    // moved. It must not be called once the button is destroyed.
    Vector2 At(Button* button) { return UISystem::ScreenCenterOf(*button->rectTransform()); }

    RectTransform* canvas = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    Heard heardA, heardB;
};

}  // namespace

TEST_F(Dispatch, ClickNeedsPressAndReleaseOnTheSameLiveInteractableButton) {
    // The ways in which A is put out of use. B stays live in all cases.
    enum class Off { None, NotInteractable, Inactive, ComponentDisabled };
    struct Case {
        const char* name;
        char pressOn, releaseOn;  // 'A', 'B' or ' ' for empty screen
        Off off;
        Heard a, b;
    };
    // Down and up both go to the button that took the press, wherever the pointer is released.
    // That is why a press on A released over B expects {1, 1, 0} for A and nothing for B.
    const Case cases[] = {
        {"press and release on A", 'A', 'A', Off::None, {1, 1, 1}, {0, 0, 0}},
        {"press A, release on B", 'A', 'B', Off::None, {1, 1, 0}, {0, 0, 0}},
        {"press B, release on A", 'B', 'A', Off::None, {0, 0, 0}, {1, 1, 0}},
        {"press A, release off every button", 'A', ' ', Off::None, {1, 1, 0}, {0, 0, 0}},
        {"press empty screen, release on A", ' ', 'A', Off::None, {0, 0, 0}, {0, 0, 0}},
        {"A not interactable", 'A', 'A', Off::NotInteractable, {0, 0, 0}, {0, 0, 0}},
        {"A inactive", 'A', 'A', Off::Inactive, {0, 0, 0}, {0, 0, 0}},
        {"A's button switched off", 'A', 'A', Off::ComponentDisabled, {0, 0, 0}, {0, 0, 0}},
    };
    // Near the lower-left corner of the screen, clear of both buttons.
    const Vector2 empty{5, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heardA = heardB = Heard{};
        // All three switches are set for each case, so whatever the case before turned off is
        // turned on again without a separate clean-up.
        a->SetInteractable(c.off != Off::NotInteractable);
        a->gameObject().SetActive(c.off != Off::Inactive);
        a->SetEnabled(c.off != Off::ComponentDisabled);
        const auto where = [&](char w) { return w == 'A' ? At(a) : w == 'B' ? At(b) : empty; };
        for (int pointer : {kMousePointerId, 4}) {  // the mouse and a finger behave alike
            SCOPED_TRACE(pointer);
            // Both pointers run against the same case, so the counts must restart here or the
            // finger's results would be added to the mouse's.
            heardA = heardB = Heard{};
            if (pointer == kMousePointerId) {
                InputQueue::MouseMove(where(c.pressOn));
                InputQueue::MouseButton(0, true);
                // The press gets a frame of its own, so the release is handled against a button
                // that is already held.
                Frame();
                // The move is queued before the release, so the button goes up at the new position
                // and not where it was pressed.
                InputQueue::MouseMove(where(c.releaseOn));
                InputQueue::MouseButton(0, false);
                Frame();
            } else {
                InputQueue::TouchBegin(pointer, where(c.pressOn));
                Frame();
                InputQueue::TouchMove(pointer, where(c.releaseOn));
                InputQueue::TouchEnd(pointer, where(c.releaseOn));
                Frame();
            }
            EXPECT_EQ(heardA.down, c.a.down);
            EXPECT_EQ(heardA.up, c.a.up);
            EXPECT_EQ(heardA.clicks, c.a.clicks);
            EXPECT_EQ(heardB.down, c.b.down);
            EXPECT_EQ(heardB.up, c.b.up);
            EXPECT_EQ(heardB.clicks, c.b.clicks);
            // Holds for all cases, including a release off the button and a press that nothing
            // took: no hold may outlast its pointer.
            EXPECT_EQ(ui->pressedPointerCount(), 0);
        }
    }
}

TEST_F(Dispatch, PressOnAChildLabelReachesTheButton) {
    RectTransform* label = MakeWidget("Label", a->rectTransform(), {});
    label->Stretch();
    label->gameObject().AddComponent<Image>();  // anything drawn over the button, inside it
    Tap(At(a));
    EXPECT_EQ(heardA.clicks, 1);
    // The two queries differ on purpose: TopmostAt names the object drawn on top, while
    // SelectableAt goes on from the label to the button that contains it.
    EXPECT_EQ(ui->TopmostAt(At(a)), &label->gameObject());
    EXPECT_EQ(ui->SelectableAt(At(a)), a);
}

TEST_F(Dispatch, APanelOnTopBlocksUnlessItLetsPointersThrough) {
    RectTransform* panel = MakeWidget("DialogPanel", canvas, {});
    // The panel was made after the buttons under the same parent, so it is drawn over them, and
    // stretching makes it cover the whole canvas.
    panel->Stretch();
    Image* backdrop = panel->gameObject().AddComponent<Image>();
    backdrop->color = Color::Clear();  // invisible, still catches taps
    Tap(At(a));
    // Neither count can be negative, so a sum of zero means both are zero.
    EXPECT_EQ(heardA.down + heardA.clicks, 0);
    EXPECT_EQ(ui->TopmostAt(At(a)), &panel->gameObject());
    const TapCheck blocked = ui->CheckTap(*a);
    EXPECT_EQ(blocked.result, TapCheck::Result::Blocked);
    EXPECT_EQ(blocked.blocker, &panel->gameObject());

    // With the flag off the panel is still active and in front, but the hit test passes through it
    // to the button.
    backdrop->raycastTarget = false;
    Tap(At(a));
    EXPECT_EQ(heardA.clicks, 1);
    EXPECT_TRUE(ui->CheckTap(*a).reachable());

    // A sibling placed before the button is drawn under it and blocks nothing.
    backdrop->raycastTarget = true;
    panel->SetAsFirstSibling();
    Tap(At(a));
    // The count carries on from the tap above, so 2 means that this tap added exactly one click.
    EXPECT_EQ(heardA.clicks, 2);
}

TEST_F(Dispatch, HigherSortOrderCanvasIsOnTopWhateverItsCreationOrder) {
    RectTransform* under = MakeCanvas("Under", -5);  // made later, sorted below
    RectTransform* cover = MakeWidget("Cover", under, {});
    cover->Stretch();
    cover->gameObject().AddComponent<Image>();
    Tap(At(a));
    EXPECT_EQ(heardA.clicks, 1) << "a lower canvas never blocks";

    // The order is changed on a live canvas and has to count for the very next tap.
    under->gameObject().GetComponent<Canvas>()->sortOrder = 5;
    Tap(At(a));
    // Still 1 from the first tap: the cover took this one.
    EXPECT_EQ(heardA.clicks, 1);
    EXPECT_EQ(ui->TopmostAt(At(a)), &cover->gameObject());

    under->gameObject().SetActive(false);
    Tap(At(a));
    EXPECT_EQ(heardA.clicks, 2) << "an inactive canvas is not there";
}

TEST_F(Dispatch, HeldFireUnderOneFingerWhileAnotherTapsJump) {
    Button* fire = a;
    Button* jump = b;
    InputQueue::TouchBegin(0, At(fire));
    Frame();
    EXPECT_EQ(heardA.down, 1);
    EXPECT_TRUE(fire->isPressed());

    InputQueue::TouchBegin(1, At(jump));
    Frame();
    // The small move stays inside the button, and sharing a frame with the other finger's release
    // checks that neither event is credited to the wrong finger.
    InputQueue::TouchMove(0, At(fire) + Vector2{3, 2});  // the thumb wobbles on fire
    InputQueue::TouchEnd(1, At(jump));
    Frame();
    EXPECT_EQ(heardB.down, 1);
    EXPECT_EQ(heardB.up, 1);
    EXPECT_EQ(heardB.clicks, 1);
    EXPECT_EQ(heardA.up, 0) << "fire is still held";
    EXPECT_EQ(ui->pressedPointerCount(), 1);

    // The thumb slides off fire and lifts: fire hears its up, and no click.
    InputQueue::TouchMove(0, {5, 5});
    // Sliding off has its own frame, so the release below begins with the finger already outside
    // fire.
    Frame();
    InputQueue::TouchEnd(0, {5, 5});
    Frame();
    EXPECT_EQ(heardA.up, 1);
    EXPECT_EQ(heardA.clicks, 0);
    EXPECT_FALSE(fire->isPressed());
}

TEST_F(Dispatch, TwoFingersOnOneButtonReleaseOneByOne) {
    InputQueue::TouchBegin(0, At(a));
    // Ten pixels to the side is still well inside the button, so both fingers press the same one
    // and each is counted as a separate down.
    InputQueue::TouchBegin(1, At(a) + Vector2{10, 0});
    Frame();
    EXPECT_EQ(heardA.down, 2);
    InputQueue::TouchEnd(0, At(a));
    Frame();
    EXPECT_EQ(heardA.up, 1);
    // The pressed state lasts until the last finger leaves, so one release must not clear it.
    EXPECT_TRUE(a->isPressed()) << "the second finger still holds it";
    InputQueue::TouchEnd(1, At(a));
    Frame();
    EXPECT_EQ(heardA.up, 2);
    // Each finger pressed and released on the button, so each earns its own click.
    EXPECT_EQ(heardA.clicks, 2);
    EXPECT_FALSE(a->isPressed());
}

TEST_F(Dispatch, HeldButtonThatIsHiddenOrGreyedOutLetsGoOnce) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "greyed out");
        heardA = Heard{};
        InputQueue::TouchBegin(0, At(a));
        Frame();
        ASSERT_EQ(heardA.down, 1);
        if (hide)
            a->gameObject().SetActive(false);
        else
            a->SetInteractable(false);
        // No input is queued for this frame. The button hears its up because the dispatch notices
        // that it can no longer be held.
        Frame();
        EXPECT_EQ(heardA.up, 1) << "let go on the next dispatch";
        // The button is made live again before the finger lifts, so the release lands on a usable
        // button and still must give neither a second up nor a click.
        a->gameObject().SetActive(true);
        a->SetInteractable(true);
        InputQueue::TouchEnd(0, At(a));
        Frame();
        EXPECT_EQ(heardA.up, 1) << "the real release finds nothing held";
        EXPECT_EQ(heardA.clicks, 0);
    }
}

TEST_F(Dispatch, HandlerThatOpensADialogBlocksTheNextTapInTheSameFrame) {
    RectTransform* dialog = MakeWidget("Dialog", canvas, {});
    dialog->Stretch();
    dialog->gameObject().AddComponent<Image>();
    // Hidden at first, so that the press on B is not caught by the dialog, which sits above both
    // buttons.
    dialog->gameObject().SetActive(false);
    b->onClick.AddListener([dialog] { dialog->gameObject().SetActive(true); });
    // Two fingers: the first lifts from B (opening the dialog), the second lands on A after it.
    InputQueue::TouchBegin(0, At(b));
    Frame();
    InputQueue::TouchEnd(0, At(b));
    // Both events wait in the same frame, and their order matters: the click handler has to run
    // before the second finger is tested, or that finger would still find A uncovered.
    InputQueue::TouchBegin(1, At(a));
    Frame();
    EXPECT_EQ(heardB.clicks, 1);
    EXPECT_EQ(heardA.down, 0) << "the dialog opened by the first finger is already on top";
}

// Each step below spoils one condition and, apart from the last, puts it back, so that each answer
// has a single cause.
TEST_F(Dispatch, TapCheckTellsWhyAButtonCannotBeReached) {
    EXPECT_TRUE(ui->CheckTap(*a).reachable());
    EXPECT_EQ(ui->CheckTap(*a).point, At(a));

    a->SetInteractable(false);
    EXPECT_EQ(ui->CheckTap(*a).result, TapCheck::Result::NotInteractable);
    a->SetInteractable(true);

    // The centre moves to (960 + 5000) × 2/3, about pixel 3973, far beyond the 1280-pixel screen.
    a->rectTransform()->anchoredPosition = {5000, 0};
    EXPECT_EQ(ui->CheckTap(*a).result, TapCheck::Result::OffScreen);
    a->rectTransform()->anchoredPosition = {-300, 0};

    // The button stays active and interactable, but its image was what the pointer could hit, and
    // nothing else lies at that point.
    a->gameObject().GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui->CheckTap(*a).result, TapCheck::Result::NothingHit);
    a->gameObject().GetComponent<Image>()->raycastTarget = true;

    a->gameObject().SetActive(false);
    EXPECT_EQ(ui->CheckTap(*a).result, TapCheck::Result::Inactive);
    // Hiding A leaves B reachable, and a point with no widget gives null, so callers have to check
    // the result.
    EXPECT_EQ(ui->TopmostAt(At(b)), &b->gameObject());
    EXPECT_EQ(ui->TopmostAt({5, 5}), nullptr);
}

TEST_F(Dispatch, DestroyedButtonWhileHeldIsForgotten) {
    InputQueue::TouchBegin(0, At(a));
    Frame();
    Destroy(&a->gameObject());
    Frame();
    // A fixed point is used because the destroyed button can no longer be asked for its centre.
    InputQueue::TouchEnd(0, {0, 0});
    Frame();
    EXPECT_EQ(ui->pressedPointerCount(), 0);
    EXPECT_EQ(heardA.clicks, 0);
}

TEST_F(Dispatch, FingersOnWidgetsAreLeftToTheInterface) {
    // Anchored to the top-left corner at 300 × 60 units, which is 200 × 40 pixels here, so its
    // centre is at pixel (100, 700), away from both buttons.
    RectTransform* label = MakeWidget("Hint", canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 60}});
    label->gameObject().AddComponent<Image>();  // something drawn that is not a button
    const Vector2 onLabel = UISystem::ScreenCenterOf(*label);
    InputQueue::TouchBegin(0, At(a));
    InputQueue::TouchBegin(1, {5, 5});  // bare screen: this finger looks around
    InputQueue::TouchBegin(2, onLabel);
    Frame();
    // Being on a widget is a wider notion than holding a button: the finger on the plain image
    // counts here but not among the pressed pointers.
    EXPECT_TRUE(ui->IsPointerOnWidget(0));
    EXPECT_FALSE(ui->IsPointerOnWidget(1));
    EXPECT_TRUE(ui->IsPointerOnWidget(2));
    EXPECT_EQ(ui->pressedPointerCount(), 1) << "only the button is held";
    InputQueue::TouchEnd(0, At(a));
    Frame();
    // The answer outlives the lift by one frame, so code that reads the release in that frame can
    // still tell that it belonged to the interface.
    EXPECT_TRUE(ui->IsPointerOnWidget(0)) << "still the interface's in the frame it lifts";
    Frame();
    EXPECT_FALSE(ui->IsPointerOnWidget(0));
    EXPECT_FALSE(ui->IsPointerOnWidget(7)) << "a finger that is not down";
}
