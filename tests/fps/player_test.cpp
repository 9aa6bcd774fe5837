// The player's body: the damage entry and death with its hooks and fades,
// the input component's HUD flags and device mapping, walking, sprinting,
// crouching and jumping, and the health and ammunition pickups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/input_system.h"
#include "fps/fps_player.h"
#include "fps/fps_walker.h"
#include "fps/input_control.h"
#include "fps/pickup.h"
#include "fps/pickup_template.h"
#include "fps/player_weapons.h"
#include "fps/weapon_behavior.h"
#include "tests/fps/fps_fixture.h"

namespace fps {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::FpsFixture;
using testing::SteadyGun;

// The tests spawn a player rig on flat ground, act on it through its damage entry, its input
// fields or queued device events, run frames, and then read the body, weapons and hooks. Input and
// movement take effect when a frame runs, so the checks on them follow one. The fixture records
// fades and deaths through hook connections that last as long as the test. Tests that loop over
// rigs destroy each one and run a frame before the next, so two players do not share the yard. A
// logged line above information level fails the test at tear-down.
class PlayerTest : public FpsFixture {
  protected:
    std::vector<FadeRequest::Kind> fades;
    int diedHooks = 0;
    // Dropping a connection unplugs its listener, so both are kept as members to go on recording
    // for the whole test.
    HookConnection fadeHook;
    HookConnection diedHook;

    // The base set-up resets the package's hooks, so the listeners have to be connected after it
    // or they would be unplugged again.
    void SetUp() override {
        FpsFixture::SetUp();
        Ground();
        fadeHook = Hooks::fade.Connect([this](const FadeRequest& f) { fades.push_back(f.kind); });
        diedHook = Hooks::playerDied.Connect([this](FPSPlayer&) { ++diedHooks; });
    }
};

// With 30 points, blows of 20 leave 10 and then 0, so the second one kills. The other two reach a
// dead player and change neither the damage count nor the number of death calls.
TEST_F(PlayerTest, DeathTriggersTheDeathHookOnceAndTheDeathFade) {
    PlayerRig rig = SpawnPlayer({0, 0, 0}, 0);
    int onDeath = 0;
    // This callback belongs to the one player, apart from the shared playerDied hook the fixture
    // listens to. Both must run once for the same death.
    rig.player->onDeath = [&](FPSPlayer&) { ++onDeath; };
    rig.player->hitPoints = 30;
    engine.Frame(1.0f / 60.0f);
    EXPECT_THAT(fades, ::testing::ElementsAre(FadeRequest::Kind::LevelStart))
        << "the body fades in when enabled";

    for (int i = 0; i < 4; ++i) {
        rig.player->ApplyDamage(20, nullptr, false);
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(rig.player->dead);
    EXPECT_EQ(rig.player->hitPoints, 0);
    EXPECT_EQ(rig.player->damageCount(), 2) << "damage after death is not taken";
    EXPECT_EQ(diedHooks, 1);
    EXPECT_EQ(onDeath, 1);
    EXPECT_THAT(fades, ::testing::ElementsAre(FadeRequest::Kind::LevelStart, FadeRequest::Kind::Death));
    EXPECT_FALSE(rig.input->isLive()) << "the dead player's controls are off";
    EXPECT_EQ(engine::GameObject::FindWithTag("gun"), nullptr) << "the arms go down with the player";

    // The view sinks over several frames, so the test gives it 1.5 seconds to fall from standing
    // eye height, 1.68, to below 0.6.
    Run(1.5f);
    EXPECT_LT(rig.cameraControl->transform().position().y, 0.6f) << "the view sinks to the ground";
    rig.player->RestartMap();
    rig.player->RestartMap();
    EXPECT_THAT(fades, ::testing::ElementsAre(FadeRequest::Kind::LevelStart, FadeRequest::Kind::Death,
                                              FadeRequest::Kind::Restart))
        << "one restart fade however often it is asked for";
}

// One call of the damage entry on a fresh player with 100 points. Zero expected hook calls means
// the damage is refused, and then there must be no damage flash either.
struct DamageCase {
    const char* label;
    float damage;
    bool melee;
    bool withAttacker;
    bool invulnerable;
    float expectedHitPoints;
    int expectedHookCalls;
};

TEST_F(PlayerTest, TheDamageEntryTakesAnAmountAnAttackerAndAMeleeFlag) {
    // A NaN makes every ordered comparison false, so a guard that just asks whether the amount is
    // zero or less would let it through and spoil the hit points.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<DamageCase> cases = {
        {"a dog's bite", 10, false, true, false, 90, 1},
        {"a melee blow", 25, true, true, false, 75, 1},
        {"a bullet with no attacker", 2, false, false, false, 98, 1},
        {"nothing", 0, false, false, false, 100, 0},
        {"negative", -5, false, false, false, 100, 0},
        {"not a number", nan, false, false, false, 100, 0},
        {"while invulnerable", 50, false, true, true, 100, 0},
    };
    // One attacker serves all the rows; what matters is that its transform reaches the hook as the
    // same pointer, or as null when the row has no attacker.
    engine::GameObject* dog = engine::GameObject::Create("Dog");
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.label);
        PlayerRig rig = SpawnPlayer({0, 0, 0}, 0);
        rig.player->invulnerable = c.invulnerable;
        engine.Frame(1.0f / 60.0f);
        int calls = 0;
        // The connection lives for one pass of the loop. Its listener holds references to this
        // row's case and rig, so it must be unplugged before they go out of scope.
        const HookConnection damaged = Hooks::playerDamaged.Connect(
            [&](FPSPlayer& p, float amount, engine::Transform* attacker, bool melee) {
                ++calls;
                EXPECT_EQ(&p, rig.player);
                EXPECT_FLOAT_EQ(amount, c.damage);
                EXPECT_EQ(attacker, c.withAttacker ? &dog->transform() : nullptr);
                EXPECT_EQ(melee, c.melee);
            });
        // No frame runs between this reading and the comparison, so a change in pitch can only
        // come from ApplyDamage itself.
        const float pitchBefore = rig.look->viewPitch();
        rig.player->ApplyDamage(c.damage, c.withAttacker ? &dog->transform() : nullptr, c.melee);
        EXPECT_FLOAT_EQ(rig.player->hitPoints, c.expectedHitPoints);
        EXPECT_EQ(calls, c.expectedHookCalls);
        EXPECT_EQ(rig.player->feedback.damageFlash() > 0, c.expectedHookCalls > 0);
        EXPECT_EQ(rig.look->viewPitch() != pitchBefore, c.melee) << "only a melee blow knocks the view";
        engine::Destroy(rig.root);
        engine.Frame(1.0f / 60.0f);
    }
}

// Pairs a way of setting an input field with a question about the resulting actions. Plain
// function pointers are enough because the lambdas in the table capture nothing.
struct FlagCase {
    const char* label;
    void (*press)(InputControl&);
    bool (*action)(const InputActions&);
    bool onlyFirstFrame;  // a press that counts once however long it is held
};

// Each row covers three frames: idle, newly pressed, and still pressed. Holding fire should read
// no, yes, yes, while the moment of pressing reads no, yes, no from the same flag.
TEST_F(PlayerTest, HudFlagsBecomeThePlayersActions) {
    const std::vector<FlagCase> cases = {
        {"fire held", [](InputControl& i) { i.fireHold = true; },
         [](const InputActions& a) { return a.fire; }, false},
        {"fire pressed", [](InputControl& i) { i.fireHold = true; },
         [](const InputActions& a) { return a.fireDown; }, true},
        {"zoom", [](InputControl& i) { i.zoomHold = true; }, [](const InputActions& a) { return a.zoom; },
         false},
        {"sprint", [](InputControl& i) { i.sprintHold = true; },
         [](const InputActions& a) { return a.sprint; }, false},
        {"jump", [](InputControl& i) { i.jumpPress = true; },
         [](const InputActions& a) { return a.jumpDown; }, true},
        {"weapon wheel", [](InputControl& i) { i.mouseWheel = 1; },
         [](const InputActions& a) { return a.weaponStep == 1; }, true},
    };
    PlayerRig rig = SpawnPlayer({0, 0, 0}, 0);
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The idle frame lets the input component see the last row's release. Without it, "fire
        // pressed" would follow "fire held" with no gap and would not count as a new press.
        engine.Frame(1.0f / 60.0f);
        EXPECT_FALSE(c.action(rig.input->Frame()));
        c.press(*rig.input);
        engine.Frame(1.0f / 60.0f);
        EXPECT_TRUE(c.action(rig.input->Frame()));
        engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(c.action(rig.input->Frame()), !c.onlyFirstFrame);
        // Everything is released whichever field the row set, so a new row that uses another field
        // must have that field cleared here too.
        rig.input->fireHold = rig.input->zoomHold = rig.input->sprintHold = rig.input->jumpPress = false;
        rig.input->mouseWheel = 0;
    }
}

TEST_F(PlayerTest, KeysMouseAndPadMapOntoTheSameActions) {
    // The base fixture does not add an input system. This test needs one, because queued keys,
    // buttons and touches must be turned into device state before the rig can read them.
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    PlayerRigDef def = Quiet();
    // The quiet rig ignores devices and listens just to its input fields, so reading them has to
    // be switched on here.
    def.readDevices = true;
    PlayerRig rig = SpawnPlayer({0, 0, 0}, 0, def);
    struct {
        const char* label;
        void (*press)();
        bool (*action)(const InputActions&);
    } cases[] = {
        {"space jumps", [] { engine::InputQueue::KeyDown(engine::KeyCode::Space); },
         [](const InputActions& a) { return a.jumpDown; }},
        {"left button fires", [] { engine::InputQueue::MouseButton(0, true); },
         [](const InputActions& a) { return a.fire && a.fireDown; }},
        {"right button zooms", [] { engine::InputQueue::MouseButton(1, true); },
         [](const InputActions& a) { return a.zoom; }},
        {"shift sprints", [] { engine::InputQueue::KeyDown(engine::KeyCode::LeftShift); },
         [](const InputActions& a) { return a.sprint; }},
        {"R reloads", [] { engine::InputQueue::KeyDown(engine::KeyCode::R); },
         [](const InputActions& a) { return a.reloadDown; }},
        {"the wheel changes guns",
         [] {
             engine::InputQueue::Wheel({0, -1});
         },
         [](const InputActions& a) { return a.weaponStep == -1; }},
        {"W walks forward", [] { engine::InputQueue::KeyDown(engine::KeyCode::W); },
         [](const InputActions& a) { return a.move.y == 1; }},
        {"the right trigger fires",
         [] { engine::InputQueue::GamepadAxis(engine::GamepadAxis::RightTrigger, 1); },
         [](const InputActions& a) { return a.fire; }},
        {"the right stick looks", [] { engine::InputQueue::GamepadAxis(engine::GamepadAxis::RightX, 1); },
         [](const InputActions& a) { return a.look.x > 0 && a.lookFromStick; }},
        {"a finger on the right half looks",
         [] {
             engine::InputQueue::TouchBegin(1, {1000, 300});
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Releasing everything and running a frame keeps rows apart. Otherwise the mouse button
        // held from an earlier row would make the trigger row pass on its own.
        engine::InputQueue::ReleaseAll();
        engine.Frame(1.0f / 60.0f);
        c.press();
        engine.Frame(1.0f / 60.0f);
        // A row without a question is the touch one. Putting a finger down gives no look by
        // itself, so the test moves it 40 pixels to the right and then expects a positive
        // horizontal look.
        if (c.action) {
            EXPECT_TRUE(c.action(rig.input->Frame()));
            continue;
        }
        engine::InputQueue::TouchMove(1, {1040, 300});
        engine.Frame(1.0f / 60.0f);
        EXPECT_GT(rig.input->Frame().look.x, 0);
        engine::InputQueue::TouchEnd(1, {1040, 300});
    }
    engine::InputQueue::ReleaseAll();
    engine.Frame(1.0f / 60.0f);
    engine::InputQueue::TouchBegin(2, {200, 300});
    engine.Frame(1.0f / 60.0f);
    // Steering is measured from where the finger went down. Moving from y = 300 to y = 410, 110
    // pixels up the screen, is enough for a full forward push of about 1.
    engine::InputQueue::TouchMove(2, {200, 410});
    engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(rig.input->Frame().move.y, 1, 1e-4) << "a finger on the left half steers like a stick";
}

// Auto-run swaps the meaning of the run key: forward alone runs and forward with the key walks.
// Sprint also needs movement, so standing still with auto-run on does not count as running.
TEST_F(PlayerTest, ReboundKeysAndAutoRunChangeWhatTheKeysDo) {
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    PlayerRigDef def = Quiet();
    def.readDevices = true;
    PlayerRig rig = SpawnPlayer({0, 0, 0}, 0, def);
    using engine::KeyCode;
    struct {
        const char* label;
        bool autoRun;
        KeyCode held[2];
        bool sprint;
        float forward;
    } cases[] = {
        {"W walks", false, {KeyCode::W, KeyCode::None}, false, 1},
        {"auto-run: W runs", true, {KeyCode::W, KeyCode::None}, true, 1},
        {"auto-run: W with the run key walks", true, {KeyCode::W, KeyCode::LeftShift}, false, 1},
        {"auto-run: standing still is no run", true, {KeyCode::None, KeyCode::None}, false, 0},
        {"forward rebound to I: W is nothing", false, {KeyCode::W, KeyCode::None}, false, 0},
        {"forward rebound to I", false, {KeyCode::I, KeyCode::None}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        rig.input->autoRun = c.autoRun;
        // The row's label decides the binding: one that contains "rebound" moves forward to I, and
        // the others put it back on W. Rewording a label can therefore change what its row tests.
        rig.input->keys.forward =
            std::string(c.label).find("rebound") != std::string::npos ? KeyCode::I : KeyCode::W;
        engine::InputQueue::ReleaseAll();
        engine.Frame(1.0f / 60.0f);
        // None fills the unused places in the pair and must not be sent as a key.
        for (KeyCode k : c.held)
            if (k != KeyCode::None) engine::InputQueue::KeyDown(k);
        engine.Frame(1.0f / 60.0f);
        const InputActions& a = rig.input->Frame();
        EXPECT_EQ(a.sprint, c.sprint);
        EXPECT_FLOAT_EQ(a.move.y, c.forward);
    }
}

// The rig is instantiated directly because SpawnPlayer also sets the look's facing, which would
// hide whether the spawn rotation alone turns the body.
TEST_F(PlayerTest, TheBodyFacesTheWayItIsPlacedOrTurnedFromOutside) {
    // The rig placed turned at a spawn point: the body takes the turn, the root stays level.
    GameObject* root =
        engine::Instantiate(PlayerRigTemplate(Quiet()), {2, 0, 3}, engine::math::Euler(0, 90, 0));
    PlayerRig rig = PlayerRig::Of(root);
    Run(0.1f);
    EXPECT_NEAR(rig.look->yaw, 90, 0.01f);
    EXPECT_LT(engine::math::Angle(root->transform().rotation(), engine::math::kIdentity), 0.01f);
    // At a yaw of 90 degrees forward is +X, so the x part of the camera's direction should be 1.
    EXPECT_NEAR(rig.cameraControl->transform().forward().x, 1, 1e-3f)
        << "the camera looks along the spawn's facing";

    // A level's set-up turning the body later (a start point's rotation).
    rig.body->transform().SetRotation(engine::math::Euler(0, 200, 0));
    Run(0.1f);
    // The look has to adopt the new angle. If it kept its own yaw of 90, it would write that back
    // over the body's rotation in the following frames.
    EXPECT_NEAR(rig.look->yaw, 200, 0.01f);
    EXPECT_NEAR(rig.body->transform().eulerAngles().y, 200, 0.01f) << "the look does not turn it back";
}

struct WalkCase {
    const char* label;
    bool sprint;
    bool crouch;
    float expectedSpeed;  // metres per second once up to speed
    float expectedEye;    // metres above the feet
};

// The rig faces +X, so the change in x over one second is the speed in metres per second. The
// change in z shows any sideways drift.
TEST_F(PlayerTest, WalkingSprintingAndCrouchingMoveTheBodyAtTheirSpeeds) {
    const std::vector<WalkCase> cases = {
        {"walking", false, false, 4.2f, 1.68f},
        {"sprinting", true, false, 7.0f, 1.68f},
        {"crouching", false, true, 2.0f, 0.98f},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.label);
        PlayerRig rig = SpawnPlayer({0, 0.05f, 0}, 90);  // facing +X
        // The rig starts 5 centimetres above the ground and needs this time to settle on it before
        // moving.
        Run(0.3f);
        if (c.crouch) {
            rig.walker->crouched = true;
            // Crouching is not instant; half a second lets the eye come down to 0.98 before the
            // walk begins.
            Run(0.5f);
        }
        rig.input->moveStick = {0, 1};
        rig.input->sprintHold = c.sprint;
        // This half second covers getting up to speed. Measuring from the start would mix it in
        // and give too short a distance.
        Run(0.5f);
        const Vector3 from = rig.body->transform().position();
        Run(1.0f);
        const Vector3 to = rig.body->transform().position();
        EXPECT_NEAR(to.x - from.x, c.expectedSpeed, 0.2f);
        EXPECT_NEAR(to.z - from.z, 0, 0.05f);
        EXPECT_NEAR(to.y, 0, 0.05f) << "on the ground";
        EXPECT_TRUE(rig.walker->grounded);
        EXPECT_EQ(rig.walker->sprintActive, c.sprint);
        EXPECT_NEAR(rig.walker->eyeHeight, c.expectedEye, 0.01f);
        EXPECT_NE(rig.player->headBob->bobValue, 0) << "walking bobs the head";
        engine::Destroy(rig.root);
        engine.Frame(1.0f / 60.0f);
    }
}

TEST_F(PlayerTest, JumpingLeavesTheGroundOnceAndLands) {
    PlayerRig rig = SpawnPlayer({0, 0.05f, 0}, 0);
    Run(0.3f);
    ASSERT_TRUE(rig.walker->grounded);
    // A jump at 5.5 under a pull of 20 lasts 2 × 5.5 / 20 = 0.55 seconds, so the 2.5 seconds below
    // would hold several hops if the held flag started a new jump on landing.
    rig.input->jumpPress = true;  // held: one jump, not a hop each landing
    float peak = 0;
    int takeOffs = 0;
    bool wasGrounded = true;
    for (int f = 0; f < 150; ++f) {
        engine.Frame(1.0f / 60.0f);
        peak = std::max(peak, rig.body->transform().position().y);
        // Counts changes from grounded to airborne between two frames, not frames in the air, so
        // one long jump counts once. The assertion above makes the initial true correct.
        if (wasGrounded && !rig.walker->grounded) ++takeOffs;
        wasGrounded = rig.walker->grounded;
    }
    // v² / 2g = 5.5² / 40
    EXPECT_NEAR(peak, 0.756f, 0.1f);
    EXPECT_EQ(takeOffs, 1);
    EXPECT_TRUE(rig.walker->grounded);
    EXPECT_NEAR(rig.body->transform().position().y, 0, 0.05f);
}

// Holds the state before touching a pickup and the state after it. Hit points and reserve are both
// given in every row, so a health pickup that changed the ammunition would be noticed, and the
// reverse.
struct PickupCase {
    const char* label;
    PickupKind kind;
    float hitPointsBefore;
    int reserveBefore;
    bool expectTaken;
    float expectedHitPoints;
    int expectedReserve;
};

TEST_F(PlayerTest, PickupsRestoreHealthOrAmmunitionOnce) {
    const std::vector<PickupCase> cases = {
        {"health when hurt", PickupKind::Health, 30, 50, true, 70, 50},
        {"health capped at the maximum", PickupKind::Health, 80, 50, true, 100, 50},
        {"health at full health stays", PickupKind::Health, 100, 50, false, 100, 50},
        {"ammunition", PickupKind::Ammo, 100, 50, true, 100, 90},
        {"ammunition capped by the reserve's room", PickupKind::Ammo, 100, 180, true, 100, 200},
        {"ammunition with a full reserve stays", PickupKind::Ammo, 100, 200, false, 100, 200},
    };
    for (const PickupCase& c : cases) {
        SCOPED_TRACE(c.label);
        WeaponDef gun = SteadyGun();
        // Sets the limit behind the ammunition rows: a reserve of 180 has room for 20 of the 40
        // offered and stops at 200.
        gun.maxAmmo = 200;
        PlayerRig rig = SpawnPlayer({0, 0.05f, 0}, 0, WithGuns({gun}));
        Run(0.2f);
        rig.player->hitPoints = c.hitPointsBefore;
        // Set once the rig has run for a moment and stands on the ground. This count is the gun's
        // reserve, which the ammunition pickup fills.
        rig.weapons->CurrentWeapon()->ammo = c.reserveBefore;

        PickupDef def;
        def.kind = c.kind;
        def.amount = 40;
        def.models = false;
        engine::GameObject* pickup =
            engine::Instantiate(PickupTemplate(def), {0, 0, 0}, engine::math::kIdentity);
        // The reference reads as null once its object is destroyed, so the test can ask whether
        // the pickup is gone without touching a dangling pointer.
        engine::Ref<engine::GameObject> ref = pickup;
        // A full second of contact shows that a pickup pays once: a second helping would take the
        // reserve from 50 to 130 instead of 90.
        Run(1.0f);  // the player stands inside the volume all along
        EXPECT_FLOAT_EQ(rig.player->hitPoints, c.expectedHitPoints);
        EXPECT_EQ(rig.weapons->CurrentWeapon()->ammo, c.expectedReserve);
        EXPECT_EQ(ref == nullptr, c.expectTaken) << "a used pickup is removed, an unused one stays";
        // An unused pickup is still lying at the spawn point. Left there, it would be within reach
        // of the next row's player and spoil that row's numbers.
        if (ref) engine::Destroy(ref.get());
        engine::Destroy(rig.root);
        engine.Frame(1.0f / 60.0f);
    }
}

}  // namespace
}  // namespace fps
