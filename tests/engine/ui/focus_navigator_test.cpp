// The focus ring: moves in screen order, presses, slides, the back key, and
// only the widgets a tap could reach.
#include "engine/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// Drives the focus ring the way a player would: pad buttons go into the input queue, a frame runs,
// and the test reads which widget holds the ring or which buttons were clicked. Positions are
// given from the canvas's middle with y pointing up.
class FocusRing : public engine::testing::UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Set before the canvas is made; at this size one canvas unit is one pixel, so tap
        // positions and widget positions use the same scale.
        Screen::width = 1920;
        Screen::height = 1080;
        canvas = MakeCanvas("Canvas");
    }
    // A 200 × 100 button centred at (x, y) from the canvas's middle.
    Button* At(const std::string& name, float x, float y) {
        Button* b =
            MakeWith<Button>(name, canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {200, 100}});
        // Records clicks in order, so a test can tell both that the right button was pressed and
        // that it was pressed once. The name is captured by value because the parameter is gone by
        // the time of the click.
        b->onClick.AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    // Press and release each get their own frame; without the release, a second Pad with the same
    // button would not be a new press.
    void Pad(GamepadButton b) {
        InputQueue::GamepadButton(b, true);
        Frame();
        InputQueue::GamepadButton(b, false);
        Frame();
    }
    std::string Focused() {
        Selectable* s = ui->focus().focused();
        return s ? s->name() : std::string("(none)");
    }

    RectTransform* canvas = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(FocusRing, TheDPadMovesToTheNearestWidgetThatWayAndAPresses) {
    // A 2 × 2 grid and a wide button under it.
    At("TopLeft", -300, 200);
    At("TopRight", 300, 200);
    At("BottomLeft", -300, 0);
    At("BottomRight", 300, 0);
    MakeWith<Button>("Wide", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -250}, {900, 100}});
    Pad(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "TopLeft") << "the first press shows the ring on the first widget in reading order";
    struct Step {
        GamepadButton move;
        const char* lands;
    };
    // Each step starts where the previous one landed. From Wide at x 0, going up finds BottomLeft
    // at -300 and BottomRight at 300 equally far away, and the ring returns to BottomLeft.
    const Step steps[] = {
        {GamepadButton::DPadRight, "TopRight"},  {GamepadButton::DPadDown, "BottomRight"},
        {GamepadButton::DPadLeft, "BottomLeft"}, {GamepadButton::DPadLeft, "BottomLeft"},  // nothing further
        {GamepadButton::DPadDown, "Wide"},       {GamepadButton::DPadUp, "BottomLeft"},
    };
    for (const Step& s : steps) {
        Pad(s.move);
        EXPECT_EQ(Focused(), s.lands);
    }
    Pad(GamepadButton::South);
    EXPECT_EQ(clicked, std::vector<std::string>{"BottomLeft"});
}

TEST_F(FocusRing, ADialogsDimmerKeepsTheRingOnTheDialogAndItsMainButtonTakesIt) {
    At("Menu", 0, 300);
    Pad(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "Menu");
    // Stretched over the whole canvas. Being made after Menu and before the dialog's buttons, it
    // covers the first and lies under the others.
    MakeWith<Image>("Dimmer", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false);
    At("Cancel", -200, 0);
    At("Confirm", 200, 0)->firstFocus = true;
    // No pad press is needed: a frame is enough for the ring to leave a covered widget.
    Frame();
    EXPECT_EQ(Focused(), "Confirm") << "the menu's button is covered; the dialog's main button gets the ring";
    Pad(GamepadButton::DPadUp);
    EXPECT_EQ(Focused(), "Confirm") << "nothing reachable above";
    Pad(GamepadButton::DPadLeft);
    EXPECT_EQ(Focused(), "Cancel");
}

TEST_F(FocusRing, LeftAndRightMoveASliderAndThumbControlsAreLeftOut) {
    Slider* slider =
        MakeWith<Slider>("Volume", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(50);
    // Placed below the slider and to the right, where Down could otherwise reach it.
    At("Fire", 600, -300)->navigable = false;
    Pad(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "Volume");
    Pad(GamepadButton::DPadRight);
    // One press moves the value by 5, a twentieth of the 0 to 100 range, and the ring stays on the
    // slider.
    EXPECT_FLOAT_EQ(slider->value(), 55);
    Pad(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "Volume") << "the thumb button is not the ring's";
}

TEST_F(FocusRing, BIsTheBackKeyWhileThereIsSomethingToFocusAndAFingerHidesTheRing) {
    At("Only", 0, 0);
    InputQueue::GamepadButton(GamepadButton::East, true);
    Frame();
    Frame();  // the back key comes through on the poll after
    EXPECT_TRUE(Input::GetBackKeyDown());
    InputQueue::GamepadButton(GamepadButton::East, false);
    Frame();
    Pad(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "Only");
    // Well away from the button, which spans x 860 to 1060, so it is the touch itself that hides
    // the ring and not a press on the widget.
    Tap({100, 100});
    EXPECT_EQ(Focused(), "(none)");
}

// The same two frames as in the test above but with an empty canvas, so the missing widget is the
// only difference that can hold the back key off.
TEST_F(FocusRing, WithNothingToFocusBStaysThePadsOwnButton) {
    InputQueue::GamepadButton(GamepadButton::East, true);
    Frame();
    Frame();
    EXPECT_FALSE(Input::GetBackKeyDown());
}

}  // namespace
