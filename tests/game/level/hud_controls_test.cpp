// The HUD's touch controls: each held button writes its own flag of the
// player's input from press to release and reaches the player once (one shot
// of a semi-automatic gun, one jump, one gun change per press), several fingers
// work at once, and the movement stick steers without the input's own touch
// stick adding to it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/game/level/hud_test_scene.h"

using namespace hud_test;

namespace {

// Plays touches into a built HUD scene and checks the input flags, bus actions, shots and stick
// values that come out. The usual path is the same throughout: a screen point is worked out from a
// widget's place, a finger goes down there, frames are stepped so the press is seen, and the
// result is read from the input or the player rig. The scene has to be built before the stick and
// jump helpers are used, since they read it. A finger stays down until the same id is lifted, and
// the tables run their cases in one scene, so each case must release and settle before the next.
class HudControls : public HudTest {
  protected:
    void SetUp() override {
        Build();
        Frames(4);  // started, standing on the floor
    }

    // Counts the frames where the walker's jumping flag goes from false to true. The flag is
    // sampled before the first frame, so a jump already under way at the call is not counted.
    int TakeOffsDuring(float seconds) {
        int n = 0;
        bool was = hud.rig.walker->jumping;
        // Rounded because the float division can land just under a whole number, and a plain cast
        // would then drop a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Frames(1);
            if (hud.rig.walker->jumping && !was) ++n;
            was = hud.rig.walker->jumping;
        }
        return n;
    }
    Vector2 StickCentre() const { return hud.stick->rectTransform()->GetScreenCenter(); }
    /// A point `units` (in stick radii) from the stick's centre.
    Vector2 OnStick(Vector2 units) const {
        // The radius is in canvas units and fingers are placed in screen pixels, hence the scale.
        // With a radius of 100 at 2 pixels per unit, {0.5, 0} lies 100 pixels right of the centre.
        return StickCentre() + units * (hud.stick->radius * PixelsPerUnit());
    }
};

// The tolerance takes up the rounding of going from stick radii to pixels and back.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

TEST_F(HudControls, EachHeldButtonSetsOnlyItsOwnFlagFromPressToRelease) {
    struct Flags {
        bool fire, zoom, sprint, jump;
        float wheel;
        // Compares all five fields, so a button that also sets a neighbour's flag fails its case,
        // not just one that misses its own.
        bool operator==(const Flags&) const = default;
    };
    const auto read = [this] {
        const fps::InputControl& in = Input();
        return Flags{in.fireHold, in.zoomHold, in.sprintHold, in.jumpPress, in.mouseWheel};
    };
    struct Case {
        const char* name;
        // A pointer to member lets the table name a widget without a scene;
        // `hud.widgets.*c.button` finds the real button inside the loop.
        engine::Button* HudHandles::*button;
        Flags held;
    };
    const Case cases[] = {
        {"fire", &HudHandles::fire, {true, false, false, false, 0}},
        {"zoom", &HudHandles::zoom, {false, true, false, false, 0}},
        {"run", &HudHandles::run, {false, false, true, false, 0}},
        {"jump", &HudHandles::jump, {false, false, false, true, 0}},
        {"gun change", &HudHandles::gunChange, {false, false, false, false, 1.0f}},
    };
    const Flags none{false, false, false, false, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 at = CenterOf(hud.widgets.*c.button);
        FingerDown(3, at);
        Frames(1);
        EXPECT_TRUE(read() == c.held) << "pressed";
        // A flag that is raised for a single frame and then drops would pass the first check and
        // fail after these.
        Frames(20);
        EXPECT_TRUE(read() == c.held) << "still held many frames later";
        FingerUp(3, at);
        Frames(1);
        EXPECT_TRUE(read() == none) << "released";
        Frames(20);  // whatever the press started (a jump, a gun change) settles
    }
}

TEST_F(HudControls, EachWidgetRaisesItsBusActionOncePerPressAndRelease) {
    struct Case {
        const char* name;
        engine::Button* HudHandles::*button;
        GameAction* onPress;
        GameAction* onRelease;  // nullptr: a click button, raised once on release
    };
    const Case cases[] = {
        {"fire", &HudHandles::fire, &_EventManager::FirePressed, &_EventManager::FireReleased},
        {"zoom", &HudHandles::zoom, &_EventManager::ZoomPressed, &_EventManager::ZoomReleased},
        {"run", &HudHandles::run, &_EventManager::RunPressed, &_EventManager::RunReleased},
        {"jump", &HudHandles::jump, &_EventManager::JumpPressed, &_EventManager::JumpUnPressed},
        {"gun change", &HudHandles::gunChange, &_EventManager::GunChangePressed,
         &_EventManager::GunChangeReleased},
        {"reload", &HudHandles::reload, &_EventManager::Reload, nullptr},
        {"pause", &HudHandles::pause, &_EventManager::GamePaused, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each pass, so every case counts from zero.
        ActionCounter pressed(*c.onPress);
        // Optional because a counter is tied to its action when it is made, and a click button has
        // no release action to give it.
        std::optional<ActionCounter> released;
        if (c.onRelease) released.emplace(*c.onRelease);
        const Vector2 at = CenterOf(hud.widgets.*c.button);
        FingerDown(0, at);
        Frames(5);
        // A click button has raised nothing yet at this point, so 0 is expected for it. After the
        // finger lifts, both kinds must stand at exactly 1.
        EXPECT_EQ(pressed.count, c.onRelease ? 1 : 0) << "held for five frames";
        FingerUp(0, at);
        Frames(2);
        EXPECT_EQ(pressed.count, 1);
        if (released) {
            EXPECT_EQ(released->count, 1);
        }
        engine::Time::timeScale = 1;  // the pause button has no dialogs here to bring it back
        Frames(30);
    }
    ActionCounter moved(_EventManager::ZoomValueChange);
    hud.widgets.zoomSlider->gameObject().SetActive(true);  // hidden at start until a scoped zoom
    const Vector2 at = hud.widgets.zoomSlider->ScreenPointForValue(33);
    FingerDown(0, at);
    // The finger rests on the same point for a second frame, so the count of 1 below also shows
    // that holding still raises nothing more.
    Frames(2);
    FingerUp(0, at);
    Frames(1);
    EXPECT_EQ(moved.count, 1) << "one move of the zoom slider";
}

TEST_F(HudControls, AHeldButtonReachesThePlayerOncePerPress) {
    // Semi-automatic pistol in hand, two more guns owned: a second step would show.
    const Vector2 fire = CenterOf(hud.widgets.fire);
    FingerDown(0, fire);
    RunFor(1.0f);
    EXPECT_EQ(Weapon(kPistol).shotsFired, 1)
        << "a semi-automatic gun fires once however long the button is held";
    FingerUp(0, fire);
    // The lift needs frames of its own, so that the next touch counts as a new press and not as
    // the old one going on.
    Frames(2);
    FingerDown(0, fire);
    RunFor(0.5f);
    FingerUp(0, fire);
    Frames(1);
    EXPECT_EQ(Weapon(kPistol).shotsFired, 2) << "the next press fires the next shot";

    const Vector2 jump = CenterOf(hud.widgets.jump);
    FingerDown(0, jump);
    EXPECT_EQ(TakeOffsDuring(1.5f), 1) << "held past landing, still one jump";
    FingerUp(0, jump);
    Frames(1);

    const Vector2 change = CenterOf(hud.widgets.gunChange);
    FingerDown(0, change);
    RunFor(1.5f);
    FingerUp(0, change);
    RunFor(0.5f);
    // The guns go round from pistol to sniper to rifle, so a doubled step would end on the rifle.
    EXPECT_EQ(hud.rig.weapons->currentWeapon, kSniper) << "one gun change per press";
}

TEST_F(HudControls, AnAutomaticGunKeepsFiringWhileTheButtonIsHeld) {
    hud.rig.weapons->SelectWeapon(kRifle, true);
    Frames(1);
    const Vector2 fire = CenterOf(hud.widgets.fire);
    FingerDown(0, fire);
    RunFor(1.0f);
    // Read while the finger is still down, so that comparing with the same number at the end
    // catches a shot fired after the release.
    const int held = Weapon(kRifle).shotsFired;
    const float rate = Weapon(kRifle).def.fireRate;
    // The first shot does not wait for an interval, which is why one more than the whole number is
    // allowed. With an interval of 0.15 s, 1 / 0.15 is cut to 6, and 6 or 7 shots pass.
    EXPECT_GE(held, static_cast<int>(1.0f / rate)) << "one shot per fire interval across the frames held";
    EXPECT_LE(held, static_cast<int>(1.0f / rate) + 1);
    FingerUp(0, fire);
    Frames(1);
    RunFor(0.5f);
    EXPECT_EQ(Weapon(kRifle).shotsFired, held) << "released: no more shots";
}

TEST_F(HudControls, FireMoveAndLookWithThreeFingersAtOnce) {
    hud.rig.weapons->SelectWeapon(kRifle, true);
    const Vector2 fire = CenterOf(hud.widgets.fire);
    const Vector2 view = OpenView();
    FingerDown(0, fire);
    FingerDown(1, OnStick({0, 0}));
    FingerDown(2, view);
    // All three fingers are down for a frame before two of them move, so the moves are drags from
    // a known start.
    Frames(1);
    FingerMove(1, OnStick({0.5f, 0.25f}));
    FingerMove(2, view + Vector2{40, 0});
    Frames(1);

    EXPECT_TRUE(Input().fireHold);
    ExpectNear(Input().moveStick, {0.5f, 0.25f}, "the stick's deflection");
    // `moveStick` is what the HUD stick wrote, while `move` is what the input hands on after
    // joining its sources. A stick counted twice would show here and not in the check above.
    const fps::InputActions& a = Input().Frame();
    ExpectNear(a.move, {0.5f, 0.25f},
               "the input moves by the stick alone, not by its own left-half stick too");
    EXPECT_GT(a.look.x, 0) << "the third finger turns the view";
    const int shotsSoFar = Weapon(kRifle).shotsFired;
    EXPECT_GE(shotsSoFar, 1);

    // The thumb on the fire button rolls a little: the view must not turn with it.
    FingerMove(0, fire + Vector2{12, 6});
    // The look finger is still down but keeps its place in this frame, so a turn of the view could
    // come only from the finger on the fire button.
    Frames(1);
    EXPECT_EQ(Input().Frame().look.x, 0.0f) << "a finger on a HUD button is not a look finger";
    EXPECT_EQ(Input().Frame().look.y, 0.0f);

    // Lifted where it was last put, so the release brings no movement with it.
    FingerUp(1, OnStick({0.5f, 0.25f}));
    Frames(1);
    ExpectNear(Input().Frame().move, {0, 0}, "the stick let go");
    EXPECT_TRUE(Input().fireHold) << "fire stays held under the other thumb";
    RunFor(0.5f);
    EXPECT_GT(Weapon(kRifle).shotsFired, shotsSoFar);
    FingerUp(0, fire + Vector2{12, 6});
    FingerUp(2, view + Vector2{40, 0});
    Frames(1);
    EXPECT_FALSE(Input().fireHold);
}

TEST_F(HudControls, TheStickSteersByHowFarTheThumbIsFromItsCentre) {
    struct Case {
        const char* name;
        Vector2 thumb;  // in stick radii from the centre
        Vector2 deflection;
    };
    // The diagonal of a unit circle, about 0.707. The thumb at {-2, -2} is 2.83 radii out, and
    // cutting that to length 1 leaves {-0.707, -0.707}.
    const float d = std::sqrt(0.5f);
    // The dead zone cuts without rescaling the rest: 0.06 reads as 0, yet 0.5 still reads as 0.5.
    // Past the ring the direction is kept and the length becomes 1.
    const Case cases[] = {
        {"centre", {0, 0}, {0, 0}},
        {"inside the dead zone", {0.06f, 0}, {0, 0}},
        {"half right", {0.5f, 0}, {0.5f, 0}},
        {"full forward", {0, 1}, {0, 1}},
        {"back and left", {-0.3f, -0.4f}, {-0.3f, -0.4f}},
        {"dragged far past the ring", {3, 0}, {1, 0}},
        {"far down and left", {-2, -2}, {-d, -d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FingerDown(4, OnStick({0, 0}));
        Frames(1);
        FingerMove(4, OnStick(c.thumb));
        Frames(1);
        ExpectNear(hud.stick->deflection(), c.deflection, "deflection");
        ExpectNear(Input().moveStick, c.deflection, "written to the input");
        // Divided by the radius to give the same units as the case's thumb position.
        const Vector2 knobAt = hud.widgets.moveKnob->anchoredPosition / hud.stick->radius;
        const float thumbLength = std::sqrt(c.thumb.x * c.thumb.x + c.thumb.y * c.thumb.y);
        // The knob ignores the dead zone: with the thumb at 0.06 it is expected at 0.06 while the
        // deflection is 0.
        ExpectNear(knobAt, thumbLength > 1 ? c.thumb / thumbLength : c.thumb,
                   "the knob follows, kept in the ring");
        FingerUp(4, OnStick(c.thumb));
        Frames(1);
        ExpectNear(Input().moveStick, {0, 0}, "lifted");
        ExpectNear(hud.widgets.moveKnob->anchoredPosition, {0, 0}, "the knob back in the middle");
    }
}

TEST_F(HudControls, TheStickFollowsOnlyTheFirstThumbAndStopsWhenHidden) {
    FingerDown(1, OnStick({0, 0}));
    // The first thumb gets a frame alone, so the stick already belongs to it when the second
    // lands.
    Frames(1);
    FingerMove(1, OnStick({0, 0.8f}));
    FingerDown(2, OnStick({-0.5f, 0}));
    Frames(1);
    // Dragged well to the left so that a takeover would be plain: x would read about -0.9 instead
    // of 0.
    FingerMove(2, OnStick({-0.9f, 0}));
    Frames(1);
    ExpectNear(Input().moveStick, {0, 0.8f}, "a second thumb on the stick is ignored");
    FingerUp(2, OnStick({-0.9f, 0}));
    Frames(1);
    ExpectNear(Input().moveStick, {0, 0.8f}, "its release does not stop the first");

    // The first thumb is still down here, so the stop has to come from the hiding and not from a
    // release.
    hud.stick->gameObject().SetActive(false);
    Frames(1);
    ExpectNear(Input().moveStick, {0, 0}, "a hidden stick stops steering");
    EXPECT_FALSE(hud.stick->held());
    FingerUp(1, OnStick({0, 0.8f}));
    Frames(1);
}

TEST_F(HudControls, TheReloadButtonReloadsAsTheRKeyDoes) {
    struct Case {
        const char* name;
        bool button;  // the on-screen button, else the R key
    };
    for (const Case c : {Case{"R key", false}, Case{"reload button", true}}) {
        SCOPED_TRACE(c.name);
        fps::WeaponBehavior& pistol = Weapon(kPistol);
        // Both rounds start from the same counts. With a clip of 30, the shot leaves 29, and the
        // reload takes one round from the 90 in reserve, leaving 89.
        pistol.bulletsLeft = pistol.def.bulletsPerClip;
        pistol.ammo = 90;
        const Vector2 fire = CenterOf(hud.widgets.fire);
        FingerDown(0, fire);
        Frames(2);
        FingerUp(0, fire);
        Frames(2);
        ASSERT_EQ(pistol.bulletsLeft, pistol.def.bulletsPerClip - 1) << "one shot fired";
        if (c.button) {
            const Vector2 reload = CenterOf(hud.widgets.reload);
            FingerDown(1, reload);
            Frames(1);
            FingerUp(1, reload);
        } else {
            engine::InputQueue::KeyDown(engine::KeyCode::R);
            Frames(1);
            engine::InputQueue::KeyUp(engine::KeyCode::R);
        }
        // The reload button acts on release, so its reload can be seen only in frames stepped
        // after the finger is up.
        Frames(2);
        EXPECT_TRUE(pistol.reloading);
        // The extra tenth of a second keeps the check clear of the very frame in which the reload
        // ends.
        RunFor(pistol.def.reloadTime + 0.1f);
        EXPECT_FALSE(pistol.reloading);
        EXPECT_EQ(pistol.bulletsLeft, pistol.def.bulletsPerClip) << "the magazine refilled";
        EXPECT_EQ(pistol.ammo, 89) << "from the reserve";
        RunFor(0.5f);
        EXPECT_FALSE(pistol.reloading) << "one tap, one reload";
    }
}
