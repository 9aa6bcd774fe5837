// The sniper scope: a zoom press with a crosshair gun only holds zoom; with a
// scoped gun the zoom slider shows at once and the overlay (hiding the gun's
// model) 0.2 s later if the player is zoomed; the overlay never outlives the
// zoom; the slider sets the gun's zoomed field of view through the bus exactly
// once per move however often the HUD was switched off and on.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "fps/camera_control.h"
#include "tests/game/level/hud_test_scene.h"

using namespace hud_test;

namespace {

// Drives the zoom button and slider with queued touches on the level that HudTest builds. Each
// finger number is one touch: 0 holds zoom, while 2 and 6 press other widgets without lifting it.
class HudScope : public HudTest {
  protected:
    // The gun goes into `def` before Build(), which reads it once to make the rig; setting it
    // afterwards would change nothing.
    void Start(int gun) {
        def.firstWeapon = gun;
        Build();
        Frames(4);
    }
    // The touch is only queued, so a frame must run before the HUD sees it. Finger 0 stays down
    // until ReleaseZoom().
    void PressZoom() {
        FingerDown(0, CenterOf(hud.widgets.zoom));
        Frames(1);
    }
    void ReleaseZoom() {
        FingerUp(0, CenterOf(hud.widgets.zoom));
        Frames(1);
    }
    /// Taps the zoom slider where it reads `value`.
    void Slide(float value) {
        // Press and release get a frame each. The slider runs from 10 to 40, so `value` has to lie
        // in that range.
        const Vector2 at = hud.widgets.zoomSlider->ScreenPointForValue(value);
        FingerDown(6, at);
        Frames(1);
        FingerUp(6, at);
        Frames(1);
    }
    bool SliderShown() const { return hud.widgets.zoomSlider->gameObject().activeSelf(); }
};

}  // namespace

TEST_F(HudScope, AZoomPressWithACrosshairGunOnlyHoldsZoom) {
    Start(kPistol);
    PressZoom();
    // Well past the 0.2 s delay, so a scope that was merely late would be caught too.
    RunFor(0.5f);
    EXPECT_TRUE(Input().zoomHold);
    EXPECT_TRUE(hud.rig.player->zoomed) << "aiming down the sights";
    EXPECT_FALSE(SliderShown());
    EXPECT_FALSE(hud.widgets.scope->activeSelf());
    EXPECT_TRUE(MeshOf(kPistol)->activeSelf());
    ReleaseZoom();
    EXPECT_FALSE(Input().zoomHold);
}

TEST_F(HudScope, AScopedGunShowsTheSliderAtOnceAndTheOverlayAfterTheDelay) {
    Start(kSniper);
    EXPECT_FALSE(SliderShown()) << "hidden when the level starts";
    // Taken before the press runs its frame, so the measured delay includes that frame.
    const double pressedAt = engine::Time::time;
    PressZoom();
    EXPECT_TRUE(SliderShown());
    // The slider is built at 25 and the gun zooms to 20, so equality means the value was taken
    // from the gun.
    EXPECT_FLOAT_EQ(hud.widgets.zoomSlider->value(), Weapon(kSniper).def.zoomFOV)
        << "starts where the gun zooms";
    double shownAt = -1;
    // Gives up after 40 frames, 0.625 s; `shownAt` then stays -1 and the assertion below stops the
    // test.
    for (int i = 0; i < 40 && shownAt < 0; ++i) {
        // Checked before the frame runs, since the model may vanish in the same frame that brings
        // the overlay.
        EXPECT_TRUE(MeshOf(kSniper)->activeSelf()) << "the model stays until the overlay comes";
        Frames(1);
        if (hud.widgets.scope->activeSelf()) shownAt = engine::Time::time;
    }
    ASSERT_GE(shownAt, 0) << "the overlay came";
    EXPECT_GE(shownAt - pressedAt, _PlayerUIManager::kScopeDelay);
    EXPECT_LT(shownAt - pressedAt, _PlayerUIManager::kScopeDelay + 2 * kFrame);
    EXPECT_FALSE(MeshOf(kSniper)->activeSelf()) << "the gun's model hidden behind the scope";

    // The full-screen overlay is up by now, so this also shows that touches reach the slider
    // through it.
    Slide(32);
    EXPECT_FLOAT_EQ(Weapon(kSniper).def.zoomFOV, 32);
    EXPECT_FLOAT_EQ(hud.rig.cameraControl->targetFieldOfView, 32) << "the camera zooms to the slider";
    Slide(14);
    EXPECT_FLOAT_EQ(Weapon(kSniper).def.zoomFOV, 14);

    ReleaseZoom();
    EXPECT_FALSE(hud.widgets.scope->activeSelf());
    EXPECT_TRUE(MeshOf(kSniper)->activeSelf());
    EXPECT_FALSE(SliderShown()) << "gone with the zoom";
}

TEST_F(HudScope, ReleasedBeforeTheDelayTheOverlayNeverComes) {
    Start(kSniper);
    PressZoom();
    // With the press that makes six frames, about 0.09 s, so the release comes before the 0.2 s
    // are over.
    Frames(5);
    ReleaseZoom();
    RunFor(0.5f);
    EXPECT_FALSE(hud.widgets.scope->activeSelf());
    EXPECT_TRUE(MeshOf(kSniper)->activeSelf());
    EXPECT_FALSE(SliderShown());
}

TEST_F(HudScope, TheOverlayGoesWhenThePlayerStopsBeingZoomedWhileZoomIsHeld) {
    struct Case {
        const char* name;
        std::function<void()> unzoom, undo;
    };
    // All cases share one level, so `undo` must bring the sniper back ready to zoom. Death has no
    // undo and therefore comes last.
    const Case cases[] = {
        {"changes gun", [this] { FingerDown(2, CenterOf(hud.widgets.gunChange)); },
         [this] {
             FingerUp(2, CenterOf(hud.widgets.gunChange));
             RunFor(0.5f);
             hud.rig.weapons->SelectWeapon(kSniper, true);
         }},
        {"reloads",
         [this] {
             Weapon(kSniper).bulletsLeft = 1;
             Weapon(kSniper).Reload();
         },
         [this] { RunFor(Weapon(kSniper).def.reloadTime + 0.1f); }},
        {"dies", [this] { hud.rig.player->ApplyDamage(1000); }, [] {}},
    };
    Start(kSniper);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressZoom();
        RunFor(0.4f);
        // Without this, the check that the overlay has gone would pass even if it had never come.
        ASSERT_TRUE(hud.widgets.scope->activeSelf());
        c.unzoom();
        RunFor(0.2f);
        // Finger 0 is still on the button here: the overlay has to follow the player's zoom, not
        // the press.
        EXPECT_FALSE(hud.rig.player->zoomed);
        EXPECT_FALSE(hud.widgets.scope->activeSelf()) << "no scope without the zoom";
        EXPECT_TRUE(MeshOf(kSniper)->activeSelf())
            << "the sniper's model is back for the next time it is drawn";
        c.undo();
        ReleaseZoom();
        Frames(2);
    }
}

TEST_F(HudScope, ALevelWithoutAZoomSliderStillScopes) {
    // The slider pointer stays null in this level, so SliderShown() and Slide() must not be
    // called.
    def.zoomSlider = false;
    Start(kSniper);
    PressZoom();
    RunFor(0.4f);
    EXPECT_TRUE(hud.widgets.scope->activeSelf());
    ReleaseZoom();
    EXPECT_FALSE(hud.widgets.scope->activeSelf());
}

TEST_F(HudScope, TheSliderReachesTheGunOncePerMoveAfterTheHudWasSwitchedOffAndOn) {
    Start(kSniper);
    const std::array<GameAction*, 13> served = {
        &_EventManager::FirePressed,   &_EventManager::FireReleased,     &_EventManager::ZoomPressed,
        &_EventManager::ZoomReleased,  &_EventManager::GunChangePressed, &_EventManager::GunChangeReleased,
        &_EventManager::RunPressed,    &_EventManager::RunReleased,      &_EventManager::PlayerHealth,
        &_EventManager::AmmoCount,     &_EventManager::ZoomValueChange,  &_EventManager::JumpPressed,
        &_EventManager::JumpUnPressed,
    };
    ActionCounter moved(_EventManager::ZoomValueChange);  // subscribed after the HUD: counts each raise
    // Counts switches over the whole loop: the rounds add 0, 1 and 2 more, reaching totals of 0, 1
    // and 3.
    int switches = 0;
    for (int cycles : {0, 1, 3}) {
        SCOPED_TRACE(cycles);
        for (; switches < cycles; ++switches) {
            hud.manager->SetEnabled(false);
            Frames(1);
            hud.manager->SetEnabled(true);
            Frames(1);
        }
        // ZoomValueChange has two entries, the HUD's and that of `moved`.
        for (GameAction* action : served)
            EXPECT_EQ(action->Count(), action == &_EventManager::ZoomValueChange ? 2u : 1u)
                << action->name() << ": the HUD holds exactly one entry";
        EXPECT_EQ(_EventManager::ZoomValueChange.CountOf(hud.manager, &_PlayerUIManager::ZoomValueChange),
                  1u);
        PressZoom();
        // Read after the press, so a raise caused by zooming in is not counted as the slide's.
        const int before = moved.count;
        // Gives 15, 20 and 30, each different from the gun's value before it (20, 15, 20), so
        // every tap really moves the slider.
        const float value = 15.0f + static_cast<float>(cycles) * 5;
        Slide(value);
        EXPECT_EQ(moved.count - before, 1) << "one move, one raise";
        EXPECT_FLOAT_EQ(Weapon(kSniper).def.zoomFOV, value);
        ReleaseZoom();
    }

    hud.manager->SetEnabled(false);
    for (GameAction* action : served)
        EXPECT_EQ(action->Count(), action == &_EventManager::ZoomValueChange ? 1u : 0u)
            << action->name() << ": switched off, the HUD holds nothing";
    // The last release hid the slider, so the test shows it itself to have something to tap.
    hud.widgets.zoomSlider->gameObject().SetActive(true);
    const float kept = Weapon(kSniper).def.zoomFOV;
    // The gun was left at 30, so a change to 38 would be noticed.
    Slide(38);
    EXPECT_FLOAT_EQ(Weapon(kSniper).def.zoomFOV, kept) << "a switched-off HUD does not zoom";
}
