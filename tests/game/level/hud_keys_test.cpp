// Keyboard, mouse and HUD together: the same action from a key and from a
// button reaches the player once (no double shot, jump or gun change), a click
// on a HUD button is that button and not a shot, the right mouse button runs
// the scope like the zoom button, and Escape pauses a running level once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/key_code.h"
#include "game/level/player_key_bindings.h"
#include "game/settings/control_bindings.h"
#include "tests/game/level/hud_test_scene.h"

using namespace hud_test;
using engine::InputQueue;
using engine::KeyCode;

namespace {

class HudKeys : public HudTest {
  protected:
    void SetUp() override {
        Build();
        InputQueue::MouseMove(OpenView());
        Frames(4);
    }

    int TakeOffsDuring(float seconds) {
        int n = 0;
        bool was = hud.rig.walker->jumping;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Frames(1);
            if (hud.rig.walker->jumping && !was) ++n;
            was = hud.rig.walker->jumping;
        }
        return n;
    }
};

/// Which devices press one action.
enum class By { Hud, Device, Both };
const char* Name(By by) {
    return by == By::Hud ? "HUD button" : by == By::Device ? "key or mouse" : "both at once";
}

}  // namespace

TEST_F(HudKeys, FireFromTheMouseAndTheFireButtonTogetherIsOneTrigger) {
    // Semi-automatic: both pressed in the same frame make one shot.
    const Vector2 fire = CenterOf(hud.widgets.fire);
    FingerDown(0, fire);
    InputQueue::MouseButton(0, true);
    RunFor(0.5f);
    EXPECT_EQ(Weapon(kPistol).shotsFired, 1);
    FingerUp(0, fire);
    RunFor(0.5f);
    EXPECT_EQ(Weapon(kPistol).shotsFired, 1)
        << "letting go of one while the other still holds is no new press";
    InputQueue::MouseButton(0, false);
    Frames(2);
    InputQueue::MouseButton(0, true);
    Frames(2);
    InputQueue::MouseButton(0, false);
    Frames(1);
    EXPECT_EQ(Weapon(kPistol).shotsFired, 2);

    // Automatic: the same rate of fire whichever holds the trigger.
    hud.rig.weapons->SelectWeapon(kRifle, true);
    Frames(1);
    int shots[3] = {};
    for (By by : {By::Hud, By::Device, By::Both}) {
        SCOPED_TRACE(Name(by));
        const int before = Weapon(kRifle).shotsFired;
        if (by != By::Device) FingerDown(0, fire);
        if (by != By::Hud) InputQueue::MouseButton(0, true);
        RunFor(1.0f);
        if (by != By::Device) FingerUp(0, fire);
        if (by != By::Hud) InputQueue::MouseButton(0, false);
        Frames(1);
        shots[static_cast<int>(by)] = Weapon(kRifle).shotsFired - before;
        Weapon(kRifle).bulletsLeft = Weapon(kRifle).def.bulletsPerClip;  // no reload in the next round
        RunFor(0.2f);
    }
    EXPECT_GT(shots[0], 1);
    EXPECT_EQ(shots[1], shots[0]);
    EXPECT_EQ(shots[2], shots[0]) << "two sources do not fire twice as fast";
}

TEST_F(HudKeys, JumpAndGunChangeFromKeysAndButtonsAreOnePress) {
    struct Case {
        By by;
        int takeOffs, gunAfter;
    };
    const Case cases[] = {{By::Hud, 1, kSniper}, {By::Device, 1, kRifle}, {By::Both, 1, kPistol}};
    // The guns go round: pistol → sniper → rifle → pistol, one step per round when
    // nothing doubles (two steps in one round would skip a gun).
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.by));
        const Vector2 jump = CenterOf(hud.widgets.jump);
        if (c.by != By::Device) FingerDown(1, jump);
        if (c.by != By::Hud) InputQueue::KeyDown(KeyCode::Space);
        EXPECT_EQ(TakeOffsDuring(1.2f), c.takeOffs);
        if (c.by != By::Device) FingerUp(1, jump);
        if (c.by != By::Hud) InputQueue::KeyUp(KeyCode::Space);
        Frames(2);

        const Vector2 change = CenterOf(hud.widgets.gunChange);
        if (c.by != By::Device) FingerDown(1, change);
        if (c.by != By::Hud) InputQueue::KeyDown(KeyCode::Q);
        RunFor(1.0f);
        if (c.by != By::Device) FingerUp(1, change);
        if (c.by != By::Hud) InputQueue::KeyUp(KeyCode::Q);
        RunFor(0.6f);
        EXPECT_EQ(hud.rig.weapons->currentWeapon, c.gunAfter);
        EXPECT_EQ(Input().mouseWheel, 0.0f) << "nothing left holding the gun change";
    }
}

TEST_F(HudKeys, AClickOnAHudButtonIsThatButtonAndNotAShot) {
    InputQueue::MouseMove(CenterOf(hud.widgets.jump));
    InputQueue::MouseButton(0, true);
    EXPECT_EQ(TakeOffsDuring(0.3f), 1);
    InputQueue::MouseButton(0, false);
    Frames(1);
    EXPECT_EQ(Weapon(kPistol).shotsFired, 0) << "the click went to the jump button only";

    // The crosshair and a shown scope overlay lie over the view: a click through them is a shot.
    InputQueue::MouseMove(engine::UISystem::ScreenCenterOf(*hud.widgets.crosshair->rectTransform()));
    hud.widgets.scope->SetActive(true);
    Frames(1);
    InputQueue::MouseButton(0, true);
    Frames(2);
    InputQueue::MouseButton(0, false);
    Frames(1);
    EXPECT_EQ(Weapon(kPistol).shotsFired, 1);
}

TEST_F(HudKeys, TheRightMouseButtonRunsTheScopeLikeTheZoomButton) {
    hud.rig.weapons->SelectWeapon(kSniper, true);
    Frames(1);
    ActionCounter pressed(_EventManager::ZoomPressed), released(_EventManager::ZoomReleased);
    InputQueue::MouseButton(1, true);
    Frames(1);
    EXPECT_TRUE(Input().zoomHold);
    EXPECT_TRUE(hud.widgets.zoomSlider->gameObject().activeSelf()) << "the slider at once";
    RunFor(0.5f);
    EXPECT_TRUE(hud.widgets.scope->activeSelf()) << "the overlay once zoomed";
    EXPECT_FALSE(MeshOf(kSniper)->activeSelf());
    EXPECT_EQ(pressed.count, 1) << "held across frames: pressed once";
    InputQueue::MouseButton(1, false);
    Frames(1);
    EXPECT_EQ(released.count, 1);
    EXPECT_FALSE(Input().zoomHold);
    EXPECT_FALSE(hud.widgets.scope->activeSelf());
    EXPECT_TRUE(MeshOf(kSniper)->activeSelf());
    // Keys are read in Update, after the player's sight took this frame's zoom: the
    // slider goes once the player has stopped being zoomed, a frame later.
    Frames(1);
    EXPECT_FALSE(hud.widgets.zoomSlider->gameObject().activeSelf());
}

TEST_F(HudKeys, EscapePausesARunningLevelOnce) {
    ActionCounter paused(_EventManager::GamePaused);
    InputQueue::BackKey();
    Frames(3);
    EXPECT_EQ(paused.count, 1) << "one press, one pause";

    // A dialog is up: the level stands still and Escape is the dialog's business.
    engine::Time::timeScale = 0;
    Frames(1);
    InputQueue::BackKey();
    Frames(3);
    EXPECT_EQ(paused.count, 1);

    // A dialog button lets the level go on in the very frame Escape comes: no pause on top.
    engine::Button* resume = scenes::MakeButton("ResumeButton", hud.widgets.fire->transform().parent(),
                                                scenes::Placement::Center({0, 200}, {300, 140}), "Resume");
    resume->onClick.AddListener([] { engine::Time::timeScale = 1; });
    const Vector2 at = CenterOf(resume);
    FingerDown(5, at);
    Frames(1);
    FingerUp(5, at);
    InputQueue::BackKey();
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "resumed by the button";
    Frames(2);
    EXPECT_EQ(paused.count, 1);

    // The pad's Start button pauses too.
    InputQueue::GamepadButton(engine::GamepadButton::Start, true);
    Frames(1);
    InputQueue::GamepadButton(engine::GamepadButton::Start, false);
    Frames(1);
    EXPECT_EQ(paused.count, 2);
}

namespace {

// The HUD's own keys start where the controls table starts them, so an untouched
// settings page tells the truth about gun change, zoom and pause.
TEST(HudKeyDefaults, TheHudsKeysStartOnTheControlsTablesDefaults) {
    const PlayerKeyBindings fresh;
    EXPECT_EQ(fresh.gunChangeKey, ControlBindings::Def(ControlAction::GunChange).defaultKey);
    EXPECT_EQ(fresh.zoomKey, ControlBindings::Def(ControlAction::Zoom).defaultKey);
    EXPECT_EQ(fresh.pauseKey, ControlBindings::Def(ControlAction::Pause).defaultKey);
}

}  // namespace
