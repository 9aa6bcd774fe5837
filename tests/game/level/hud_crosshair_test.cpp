// The crosshair: the picture of the chosen gun number (a number without a
// picture is logged and leaves the picture alone), guns 11 and 12 with their
// reticle at its natural size shown only while zoomed, every other gun's
// crosshair shown only unzoomed, and red over an enemy (white for 11 and 12).
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/box_collider.h"
#include "tests/game/level/hud_test_scene.h"

using namespace hud_test;

namespace {

// Builds the HUD with a chosen gun number and number of pictures, then reads the crosshair's
// sprite, size, visibility and colour as the player zooms and aims. One table feeds three
// parameterised tests, so each works out what it expects both for the zoom-only guns and for the
// others. The scene definition has to be filled in before the build, which takes its values from
// it. The reload tests use the default scene instead and follow the crosshair and its reload form
// as they swap places.
struct CrossHairCase {
    const char* name;
    int gunNumber;
    int pictures;       // crosshair pictures the level holds
    int expectPicture;  // -1: none set (the number has no picture)
    bool reticle;       // 11 or 12: natural size, shown while zoomed only
};

void PrintTo(const CrossHairCase& c, std::ostream* os) {
    *os << c.name;
}

// HudTest is already a gtest fixture and is also used without parameters, so only the parameter
// interface is added; TestWithParam would bring in a second Test base.
class HudCrossHair : public HudTest, public testing::WithParamInterface<CrossHairCase> {
  protected:
    void SetUp() override {
        def.gunNumber = GetParam().gunNumber;
        def.crosshairPictures = GetParam().pictures;
        // Set for every case, though only numbers without a picture log the error; the picture
        // test checks how many came.
        expectErrors = true;
        Build();
        Frames(2);
    }
    bool Shown() const { return hud.widgets.crosshair->gameObject().activeSelf(); }
    /// A box across the aim, 6 m ahead.
    GameObject* Target(const std::string& tag) {
        // The front face stands 5.5 m ahead and the box spans heights 0.1 to 3.1, so the aim need
        // not be exact. The tag is what decides the crosshair's colour.
        GameObject* box = GameObject::Create("Target");
        box->tag = tag;
        box->transform().SetPosition({0, 1.6f, 6});
        box->AddComponent<engine::BoxCollider>()->SetSize({3, 3, 1});
        return box;
    }
};

}  // namespace

TEST_P(HudCrossHair, ShowsThePictureOfTheGunNumber) {
    const CrossHairCase& c = GetParam();
    // Picture 0 is a real picture, so only a negative index means none.
    const bool known = c.expectPicture >= 0;
    // Two frames have run by now, so exactly one error also shows that it is not logged again each
    // frame.
    EXPECT_EQ(ErrorsWith("no crosshair picture for gun number"), known ? 0 : 1);
    if (known)
        EXPECT_TRUE(hud.widgets.crosshair->sprite.texture == crosshairPictures[c.expectPicture].texture);
    else
        EXPECT_FALSE(hud.widgets.crosshair->sprite.valid()) << "left as the designer had it";
    const Vector2 size = hud.widgets.crosshair->rectTransform()->rect().size();
    // A zoom-only gun without its picture, such as gun 11 with five pictures, goes through neither
    // branch: its size is not checked.
    if (c.reticle && known) {
        // The side grows with the picture's index, 32 for picture 11 and 34 for 12, so a size
        // taken from the wrong picture fails too.
        const float side = static_cast<float>(10 + 2 * c.expectPicture);
        EXPECT_FLOAT_EQ(size.x, side) << "the reticle at its natural size";
        EXPECT_FLOAT_EQ(size.y, side);
    } else if (!c.reticle) {
        EXPECT_FLOAT_EQ(size.x, 64) << "the designer's size";
    }
    EXPECT_EQ(Shown(), !c.reticle) << "unzoomed";
    EXPECT_FALSE(hud.widgets.crosshair->raycastTarget) << "clicks pass through to the view";
}

TEST_P(HudCrossHair, ShowsUnzoomedOrZoomedByTheGun) {
    const CrossHairCase& c = GetParam();
    const Vector2 zoom = CenterOf(hud.widgets.zoom);
    // A second round catches a crosshair that is left out of step by the first zoom and would then
    // show at the wrong times.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        FingerDown(0, zoom);
        RunFor(0.3f);
        ASSERT_TRUE(hud.rig.player->zoomed);
        EXPECT_EQ(Shown(), c.reticle) << "zoomed";
        FingerUp(0, zoom);
        RunFor(0.3f);
        EXPECT_EQ(Shown(), !c.reticle) << "back to the ordinary sight";
    }
}

TEST_P(HudCrossHair, TurnsRedOverAnEnemy) {
    const CrossHairCase& c = GetParam();
    const engine::Color overEnemy = c.reticle ? engine::Color::White() : engine::Color::Red();
    struct Step {
        const char* tag;  // nullptr: nothing in front
        engine::Color color;
    };
    // Enemy and plain targets alternate, so the colour has to change back as well as turn. A
    // "Head" counts as an enemy just as "Enemy" does.
    const Step steps[] = {{"Enemy", overEnemy},
                          {"Untagged", engine::Color::White()},
                          {"Head", overEnemy},
                          {nullptr, engine::Color::White()}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tag ? s.tag : "nothing");
        GameObject* box = s.tag ? Target(s.tag) : nullptr;
        Frames(2);
        EXPECT_EQ(hud.widgets.crosshair->color.r, s.color.r);
        // Green is the channel that tells red from white, since both have full red.
        EXPECT_EQ(hud.widgets.crosshair->color.g, s.color.g);
        if (box) engine::Destroy(box);
        // Gives the box time to be gone, so that it does not stand in the aim during the next
        // step.
        Frames(2);
    }
}

// Thirteen pictures have indices 0 to 12, so 13 is the first number past the end and -1 lies below
// the start. The lambda's names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    GunNumbers, HudCrossHair,
    testing::Values(CrossHairCase{"Gun4", 4, 13, 4, false}, CrossHairCase{"Gun0", 0, 13, 0, false},
                    CrossHairCase{"Gun11", 11, 13, 11, true}, CrossHairCase{"Gun12", 12, 13, 12, true},
                    CrossHairCase{"PastThePictures", 13, 13, -1, false},
                    CrossHairCase{"Negative", -1, 13, -1, false},
                    CrossHairCase{"Gun11WithFivePictures", 11, 5, -1, true}),
    [](const testing::TestParamInfo<CrossHairCase>& info) { return std::string(info.param.name); });

TEST_F(HudTest, UpdateCrossHairFlipsTheCrosshair) {
    Build();
    Frames(1);
    GameObject& crosshair = hud.widgets.crosshair->gameObject();
    // Compared with its own starting state, so the test does not depend on whether the crosshair
    // begins shown.
    const bool before = crosshair.activeSelf();
    hud.manager->UpdateCrossHair();
    EXPECT_NE(crosshair.activeSelf(), before);
    hud.manager->UpdateCrossHair();
    EXPECT_EQ(crosshair.activeSelf(), before);
}

class HudReloadCrossHair : public HudTest {
  protected:
    void SetUp() override {
        Build();
        Frames(4);
    }
    bool CrossHairUp() const { return hud.widgets.crosshair->gameObject().activeSelf(); }
    bool ReloadFormUp() const { return hud.widgets.crosshairReload->activeSelf(); }
    // Leaves the clip one round short, so that the reload asked for next has something to fill.
    void ShootOnce() {
        const Vector2 fire = CenterOf(hud.widgets.fire);
        FingerDown(0, fire);
        Frames(2);
        FingerUp(0, fire);
        Frames(2);
    }
    void PressR() {
        engine::InputQueue::KeyDown(engine::KeyCode::R);
        Frames(1);
        engine::InputQueue::KeyUp(engine::KeyCode::R);
        Frames(1);
    }
};

TEST_F(HudReloadCrossHair, TheReloadFormStandsInForTheCrosshairWhileTheGunReloads) {
    ASSERT_FALSE(ReloadFormUp()) << "hidden at the start";
    // The second round shows that the swap works again after a finished reload.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ShootOnce();
        EXPECT_TRUE(CrossHairUp());
        EXPECT_FALSE(ReloadFormUp());
        PressR();
        ASSERT_TRUE(InHand()->reloading);
        EXPECT_TRUE(ReloadFormUp()) << "reloading";
        EXPECT_FALSE(CrossHairUp());
        EXPECT_TRUE(hud.manager->crossHairReloading());
        // The wait is split in two to look at the middle of the reload; the second half adds 0.1 s
        // to get past its end.
        RunFor(InHand()->def.reloadTime * 0.5f);
        EXPECT_TRUE(ReloadFormUp()) << "still reloading";
        EXPECT_FALSE(CrossHairUp());
        RunFor(InHand()->def.reloadTime * 0.5f + 0.1f);
        // The gun is checked before the HUD, so a reload that merely ran long is not mistaken for
        // a form that failed to hide.
        ASSERT_FALSE(InHand()->reloading);
        EXPECT_FALSE(ReloadFormUp()) << "reloaded";
        EXPECT_TRUE(CrossHairUp());
    }
}

TEST_F(HudReloadCrossHair, ChangingGunsMidReloadBringsTheCrosshairBackForTheNewGun) {
    ShootOnce();
    PressR();
    ASSERT_TRUE(ReloadFormUp());
    // The change comes while the reload is still running, so the pistol never reaches the normal
    // end of a reload that would bring the crosshair back.
    const Vector2 change = CenterOf(hud.widgets.gunChange);
    FingerDown(1, change);
    Frames(1);
    FingerUp(1, change);
    RunFor(1.5f);  // the old gun put away, the next drawn
    // Makes sure the change took place; otherwise the checks below could pass on a pistol that had
    // simply finished reloading.
    ASSERT_NE(InHand(), &Weapon(kPistol));
    EXPECT_FALSE(InHand()->reloading);
    EXPECT_FALSE(ReloadFormUp()) << "the reload that was cut off leaves no reload form behind";
    EXPECT_FALSE(hud.manager->crossHairReloading());
    EXPECT_TRUE(CrossHairUp());
}
