// The thumb controls follow the player's hands: up after a touch, gone after
// the mouse, a key or a gamepad once no finger is down, kept while a thumb
// still holds one, pinned on or off when the rule says so, and away while a
// dialog is up.
#include <gtest/gtest.h>

#include <functional>

#include "game/level/touch_controls.h"
#include "tests/game/level/hud_test_scene.h"

using namespace hud_test;

namespace {

// Simulated fingers, keys, mouse and pad drive a TouchControls component added to the test HUD,
// and the tests read back which control objects are active. Input is queued first and takes effect
// in the frames run after it, so each check follows a Frames call. The component weighs the `show`
// rule, the last device used and the listed dialogs, and switches all its controls together. Some
// tests also read the HUD's input to see whether a press reached the fire button.
class TouchControlsTest : public HudTest {
  protected:
    void SetUp() override {
        Build();
        thumbs = hud.manager->gameObject().AddComponent<TouchControls>();
        // Naming the element type lets pointers to different widget classes share one list, as
        // each converts to Selectable*. The seven objects are handed over by hand because the
        // component is added here, after the HUD is built.
        for (engine::Selectable* s : std::initializer_list<engine::Selectable*>{
                 hud.widgets.fire, hud.widgets.zoom, hud.widgets.run, hud.widgets.jump, hud.widgets.gunChange,
                 hud.widgets.reload, hud.stick})
            thumbs->controls.push_back(&s->gameObject());
        Frames(2);
    }
    /// All the controls up (true), all down (false); a mix fails the test.
    bool Up() const {
        int up = 0;
        for (const auto& c : thumbs->controls) up += c->activeSelf() ? 1 : 0;
        // EXPECT is used because ASSERT cannot return from a function with a result. With three of
        // the seven up, the failure is recorded and the call still returns true.
        EXPECT_TRUE(up == 0 || up == static_cast<int>(thumbs->controls.size())) << up << " of them up";
        EXPECT_EQ(thumbs->shown(), up > 0);
        return up > 0;
    }
    TouchControls* thumbs = nullptr;
};

TEST_F(TouchControlsTest, TheyFollowTheDeviceThePlayerLastUsed) {
    const Vector2 view = OpenView();
    struct Step {
        const char* name;
        std::function<void()> act;
        bool up;
    };
    // The steps form one script, each starting from the state the last one left. Lifting finger 1
    // keeps the controls up because touch was the last device used; lifting finger 2 takes them
    // away because the mouse moved during the hold.
    const Step steps[] = {
        {"nothing touched yet: a desktop player's view is clear", [] {}, false},
        {"a finger on the view", [&] { FingerDown(1, view); }, true},
        {"lifted", [&] { FingerUp(1, view); }, true},
        {"a key", [] { engine::InputQueue::KeyDown(engine::KeyCode::W); }, false},
        {"the key let go", [] { engine::InputQueue::KeyUp(engine::KeyCode::W); }, false},
        {"a thumb on the fire button's place", [&] { FingerDown(2, CenterOf(hud.widgets.fire)); }, true},
        {"the mouse bumped while the thumb is down",
         [] {
             engine::InputQueue::MouseMove({500, 300});
         },
         true},
        {"the thumb lifted after the mouse", [&] { FingerUp(2, CenterOf(hud.widgets.fire)); }, false},
        {"a tap again", [&] { FingerDown(3, view); }, true},
        {"its end", [&] { FingerUp(3, view); }, true},
        {"a pad button", [] { engine::InputQueue::GamepadButton(engine::GamepadButton::South, true); },
         false},
        {"a touch", [&] { FingerDown(4, view); }, true},
        {"lifted", [&] { FingerUp(4, view); }, true},
        {"a click", [] { engine::InputQueue::MouseButton(0, true); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        Frames(2);
        EXPECT_EQ(Up(), s.up);
    }
    // The steps press the mouse button and the pad's South without letting go, so both are
    // released here and the test does not end with them held.
    engine::InputQueue::MouseButton(0, false);
    engine::InputQueue::GamepadButton(engine::GamepadButton::South, false);
    Frames(2);
}

TEST_F(TouchControlsTest, TheRuleCanPinThemOnOrOff) {
    const Vector2 view = OpenView();
    thumbs->show = TouchControls::Show::Always;
    engine::InputQueue::KeyDown(engine::KeyCode::W);
    Frames(2);
    EXPECT_TRUE(Up()) << "always, even for a keyboard player";
    // The key is released and the rule changed before any frame runs, so the next check sees the
    // finger under the new rule only.
    engine::InputQueue::KeyUp(engine::KeyCode::W);
    thumbs->show = TouchControls::Show::Never;
    FingerDown(1, view);
    Frames(2);
    EXPECT_FALSE(Up()) << "never, even for a touch";
    FingerUp(1, view);
    Frames(2);
}

TEST_F(TouchControlsTest, TheyStandDownWhileADialogIsUpWhateverTheRule) {
    engine::GameObject* dialog = engine::GameObject::Create("PauseDialog");
    engine::GameObject* other = engine::GameObject::Create("OutcomeDialog");
    thumbs->dialogs = {dialog, other};
    const Vector2 view = OpenView();
    FingerDown(1, view);  // a touch player: the rule alone would keep them up
    Frames(2);
    FingerUp(1, view);
    struct Case {
        TouchControls::Show rule;
        bool pauseUp, outcomeUp;
        bool up;
    };
    // One active dialog is enough, whichever of the two it is. The last row shows the reverse does
    // not hold: with no dialog up, Never still keeps the controls away.
    const Case cases[] = {
        {TouchControls::Show::Always, false, false, true},
        {TouchControls::Show::Always, true, false, false},
        {TouchControls::Show::Always, false, true, false},
        {TouchControls::Show::WhenTouched, false, false, true},
        {TouchControls::Show::WhenTouched, true, false, false},
        {TouchControls::Show::WhenTouched, true, true, false},
        {TouchControls::Show::Never, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << static_cast<int>(c.rule) << " pause " << c.pauseUp
                                        << " outcome " << c.outcomeUp);
        thumbs->show = c.rule;
        dialog->SetActive(c.pauseUp);
        other->SetActive(c.outcomeUp);
        Frames(2);
        EXPECT_EQ(Up(), c.up);
    }
    // A dialog inside a hidden parent is not up.
    engine::GameObject* holder = engine::GameObject::Create("HiddenScreens");
    dialog->transform().SetParent(&holder->transform());
    holder->SetActive(false);
    // The dialog's own active flag is now true while its parent is off, so it is not active in the
    // hierarchy. A check of the own flag alone would keep the controls down here.
    dialog->SetActive(true);
    other->SetActive(false);
    thumbs->show = TouchControls::Show::Always;
    Frames(2);
    EXPECT_TRUE(Up());
}

TEST_F(TouchControlsTest, AFingerOnTheDialogDoesNotReachTheControlsUnderIt) {
    thumbs->show = TouchControls::Show::Always;
    engine::GameObject* dialog = engine::GameObject::Create("PauseDialog");
    dialog->SetActive(false);
    thumbs->dialogs = {dialog};
    Frames(2);
    ASSERT_TRUE(Up());
    // The button's place is taken while the controls are still up, so the finger later lands
    // exactly where the button was.
    const Vector2 fire = CenterOf(hud.widgets.fire);
    dialog->SetActive(true);
    // This frame lets the component put the controls away before the finger arrives; a press in
    // the same frame would test the order of updates instead.
    Frames(1);
    FingerDown(1, fire);
    Frames(2);
    EXPECT_FALSE(Input().fireHold) << "a touch meant for the dialog fired";
    FingerUp(1, fire);
    dialog->SetActive(false);
    Frames(2);
    EXPECT_TRUE(Up());
}

TEST_F(TouchControlsTest, AButtonThatComesUpUnderAThumbWorksOnTheNextPress) {
    // The first touch of a mouse player turned touch player brings the controls up;
    // from then on the buttons take the fingers.
    ASSERT_FALSE(Up());
    const Vector2 fire = CenterOf(hud.widgets.fire);
    // The first tap lands on the open view and not on the button, so it only brings the controls
    // up.
    FingerDown(0, OpenView());
    Frames(1);
    FingerUp(0, OpenView());
    Frames(1);
    // A press on a button that is not up would say nothing about fireHold, so the test stops here
    // if the tap did not raise the controls.
    ASSERT_TRUE(Up());
    FingerDown(1, fire);
    Frames(2);
    EXPECT_TRUE(Input().fireHold);
    FingerUp(1, fire);
    Frames(2);
    EXPECT_FALSE(Input().fireHold);
}

}  // namespace
