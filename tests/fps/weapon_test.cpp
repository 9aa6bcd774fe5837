// The player's guns: ammunition counts and reload timing across gun kinds,
// the fire rate, zoom and field of view, the head-shot step and hook, and the
// hit handling that reaches soldiers, vehicles and animals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "fps/animal_damageable.h"
#include "fps/character_damage.h"
#include "fps/damageable.h"
#include "fps/fps_player.h"
#include "fps/input_control.h"
#include "fps/player_weapons.h"
#include "fps/soldier_ai.h"
#include "fps/weapon_behavior.h"
#include "fps/weapon_catalog.h"
#include "tests/fps/fps_fixture.h"

namespace fps {
namespace {

using engine::Vector3;
using testing::FpsFixture;
using testing::SteadyGun;

// Spawns a player with chosen guns, works them, and checks the counts, texts, view and damage that
// result. Ammunition, hit and melee tests call the gun's own methods, while fire rate, zoom and
// gun changing go through rig.input and the frame loop, as in play. This class collects each
// ammunition text the hook sends; HitTest builds on it with a ready gun and helpers that aim at a
// point. Tests with a table spawn a fresh rig or target for each row, then destroy it and run a
// frame before the next one.
class WeaponTest : public FpsFixture {
  protected:
    std::vector<std::string> ammoTexts;
    // Its handler writes to ammoTexts through this. Being declared after that vector, it is
    // destroyed before it.
    HookConnection ammoHook;

    void SetUp() override {
        FpsFixture::SetUp();
        Ground();
        ammoHook = Hooks::ammoText.Connect([this](const std::string& text) { ammoTexts.push_back(text); });
    }

    /// Fires until `shots` rounds have gone (one frame per shot), or gives up.
    int FireShots(WeaponBehavior& w, int shots) {
        int fired = 0;
        // A refused Fire() still costs a frame, so a gun that will not shoot ends the loop: 5
        // shots get at most 20 frames. Callers compare the returned count with the number they
        // asked for.
        for (int frame = 0; frame < shots * 4 && fired < shots; ++frame) {
            if (w.Fire()) ++fired;
            engine.Frame(1.0f / 60.0f);
        }
        return fired;
    }
};

// The texts read "magazine / reserve", or a single number for guns that show one count.
struct AmmoCase {
    const char* label;
    WeaponDef def;
    int shots;
    bool reloads;             // a reload can start after the shots
    std::string afterShots;   // the ammunition text after the shots
    std::string afterReload;  // and once the reload (if any) has finished
};

// A clip of 0 makes a gun without a magazine, which fires straight from its reserve: 20 rounds
// less 4 shots shows "16". The cap of 500 lies above every reserve used here, so it never trims
// one.
WeaponDef Gun(int clip, int reserve, float reloadTime, AmmoDisplay display = AmmoDisplay::Magazines) {
    WeaponDef d = SteadyGun();
    d.bulletsPerClip = clip;
    d.ammo = reserve;
    d.maxAmmo = 500;
    d.reloadTime = reloadTime;
    d.ammoDisplay = display;
    return d;
}

TEST_F(WeaponTest, AmmunitionCountsAndReloadTimingAcrossGunKinds) {
    // A reload moves only what is missing and what the reserve can give. The pistol lacks 3
    // rounds, so 5 / 48 becomes 8 / 45; the rifle lacks 25 but has 10 left, so 5 / 10 becomes 15 /
    // 0. In the last row 3 rounds move from reserve to magazine and the sum stays 27.
    const std::vector<AmmoCase> cases = {
        {"pistol magazine", WeaponCatalog::Find(WeaponCategory::Pistol, 0), 3, true, "5 / 48", "8 / 45"},
        {"sniper emptied", WeaponCatalog::Find(WeaponCategory::Sniper, 0), 5, true, "0 / 30", "5 / 25"},
        {"rifle with a short reserve", Gun(30, 10, 2.0f), 25, true, "5 / 10", "15 / 0"},
        {"no reserve left", Gun(10, 0, 1.0f), 4, false, "6 / 0", "6 / 0"},
        {"one count without a magazine", Gun(0, 20, 1.0f), 4, false, "16", "16"},
        {"one count over magazine and reserve", Gun(10, 20, 1.5f, AmmoDisplay::Rounds), 3, true, "27", "27"},
    };
    for (const AmmoCase& c : cases) {
        SCOPED_TRACE(c.label);
        WeaponDef def = c.def;
        // Shorter than a 1/60 s frame, so the rate never holds up FireShots(), which tries once a
        // frame.
        def.fireRate = 0.01f;
        def.spreadUnzoomed = def.spreadZoomed = 0;
        PlayerRig rig = SpawnPlayer({0, 0, 0}, 0, WithGuns({def}));
        // The sniper row empties its magazine. With automatic reloading on, the reload could start
        // before the text is read and before Reload() is called below.
        rig.weapons->autoReload = false;
        engine.Frame(1.0f / 60.0f);
        WeaponBehavior* w = rig.weapons->CurrentWeapon();
        ASSERT_NE(w, nullptr);

        ASSERT_EQ(FireShots(*w, c.shots), c.shots);
        EXPECT_EQ(w->AmmoText(), c.afterShots);
        ASSERT_FALSE(ammoTexts.empty());
        EXPECT_EQ(ammoTexts.back(), c.afterShots) << "the hook hears every change";

        ASSERT_EQ(w->Reload(), c.reloads);
        EXPECT_EQ(w->reloading, c.reloads);
        if (c.reloads) {
            EXPECT_FALSE(w->Fire()) << "no shot while reloading";
            // Checks 0.1 s on either side of the end. For a 2 s reload that is at 1.9 s and 2.1 s.
            Run(def.reloadTime - 0.1f);
            EXPECT_TRUE(w->reloading) << "still reloading just before the time is up";
            EXPECT_EQ(w->AmmoText(), c.afterShots);
            Run(0.2f);
            EXPECT_FALSE(w->reloading);
        }
        EXPECT_EQ(w->AmmoText(), c.afterReload);
        EXPECT_EQ(ammoTexts.back(), c.afterReload);
        // This also covers the gun without a magazine: it still has 16 rounds, but nothing to load
        // them into.
        EXPECT_FALSE(w->Reload()) << "a full magazine or an empty reserve has nothing to reload";

        engine::Destroy(rig.root);
        engine.Frame(1.0f / 60.0f);
        // Otherwise the next row's back() could return a text left by this gun, and its check for
        // an empty list would prove nothing.
        ammoTexts.clear();
    }
}

TEST_F(WeaponTest, EmptyMagazineReloadsByItselfAndSwitchingAwayCancelsTheReload) {
    WeaponDef a = Gun(2, 10, 1.0f);
    WeaponDef b = Gun(5, 5, 1.0f);
    b.name = "Second";
    PlayerRig rig = SpawnPlayer({0, 0, 0}, 0, WithGuns({a, b}));
    engine.Frame(1.0f / 60.0f);
    WeaponBehavior* first = rig.weapons->CurrentWeapon();
    auto* sound = first->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    // FireShots() runs a frame after each shot, so the gun gets its chance to notice the empty
    // magazine without Reload() being called.
    ASSERT_EQ(FireShots(*first, 2), 2);
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(first->reloading) << "a dry magazine starts its reload";
    EXPECT_EQ(sound->oneShotCount(), 3) << "both shots and the reload are heard";

    ASSERT_TRUE(rig.weapons->SelectWeapon(1, true));
    EXPECT_FALSE(first->reloading);
    // Longer than the 1 s reload, so a timer still running on the gun put away would have filled
    // it by now.
    Run(1.5f);
    EXPECT_EQ(first->AmmoText(), "0 / 10") << "the reload put away with the gun fills nothing";
    EXPECT_EQ(engine::GameObject::FindWithTag("gun"), &rig.weapons->CurrentWeapon()->gameObject());
    EXPECT_EQ(rig.weapons->ammoText, "5 / 5");
}

struct RateCase {
    const char* label;
    bool automatic;
    float fireRate;
    bool tapping;  // the trigger goes up and down every other frame instead of being held
    int expectedShots;
};

TEST_F(WeaponTest, FireRateLimitsShots) {
    // Sixteen frames a second: every time is exact in binary, so the counts are exact too.
    const float dt = 1.0f / 16.0f;
    const int frames = 32;  // two seconds
    // At 1/16 s a frame, a rate of 0.25 s is 4 frames, giving 32 / 4 = 8 shots, and 0.125 s is 2
    // frames, giving 16. A rate shorter than a frame is capped at one shot per frame, so 32. A
    // semi-automatic gun needs the trigger released between shots, so holding it gives 1.
    const std::vector<RateCase> cases = {
        {"automatic held, 4 a second", true, 0.25f, false, 8},
        {"automatic held, 8 a second", true, 0.125f, false, 16},
        {"automatic faster than the frames", true, 0.01f, false, 32},
        {"semi-automatic held", false, 0.25f, false, 1},
        {"semi-automatic tapped, limited by the rate", false, 0.25f, true, 8},
        {"semi-automatic tapped, slow gun", false, 1.0f, true, 2},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.label);
        WeaponDef def = SteadyGun();
        def.automatic = c.automatic;
        def.fireRate = c.fireRate;
        PlayerRig rig = SpawnPlayer({0, 0, 0}, 0, WithGuns({def}));
        for (int f = 0; f < frames; ++f) {
            // Tapping presses on even frames, 16 times in all. The rate then decides which presses
            // fire: every fourth frame at 0.25 s gives 8 shots, every sixteenth at 1 s gives 2.
            rig.input->fireHold = c.tapping ? (f % 2 == 0) : true;
            engine.Frame(dt);
        }
        EXPECT_EQ(rig.weapons->CurrentWeapon()->shotsFired, c.expectedShots);
        engine::Destroy(rig.root);
        engine.Frame(dt);
    }
}

// A sliderFov of 0 leaves the gun's own zoomed field of view of 20 in place.
struct ZoomCase {
    const char* label;
    bool scoped;
    bool reloading;
    float sliderFov;  // > 0: the HUD's zoom slider sets the zoomed field of view while zoomed
    float expectedFov;
    bool expectedZoomed;
};

TEST_F(WeaponTest, ZoomChangesTheFieldOfViewOnlyForScopedGuns) {
    const float base = 65;
    const std::vector<ZoomCase> cases = {
        {"scoped gun", true, false, 0, 20, true},
        {"crosshair gun aims down the sights", false, false, 0, base, true},
        {"scoped gun while reloading", true, true, 0, base, false},
        {"scoped gun with the zoom slider moved", true, false, 12, 12, true},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.label);
        WeaponDef def = SteadyGun();
        def.showAimingCrosshair = !c.scoped;
        def.zoomFOV = 20;
        // Outlasts the half second of held zoom, so the reloading row is still reloading when its
        // view is checked.
        def.reloadTime = 5;
        PlayerRigDef rigDef = WithGuns({def});
        rigDef.fieldOfView = base;
        PlayerRig rig = SpawnPlayer({0, 0, 0}, 0, rigDef);
        engine.Frame(1.0f / 60.0f);
        WeaponBehavior* w = rig.weapons->CurrentWeapon();
        if (c.reloading) {
            // A full magazine refuses to reload, so one round has to go first.
            FireShots(*w, 1);
            ASSERT_TRUE(w->Reload());
        }
        rig.input->zoomHold = true;
        Run(0.5f);
        if (c.sliderFov > 0) {
            // Changes the gun's live definition while the zoom is held, so the new value must be
            // picked up without zooming in again.
            w->def.zoomFOV = c.sliderFov;
            Run(0.5f);
        }
        EXPECT_EQ(rig.player->zoomed, c.expectedZoomed);
        // The comparison allows only rounding error, so a gradual zoom has to arrive at its value
        // within the half second, not merely come near it.
        EXPECT_FLOAT_EQ(rig.camera->fieldOfView, c.expectedFov);

        rig.input->zoomHold = false;
        Run(0.5f);
        EXPECT_FALSE(rig.player->zoomed);
        EXPECT_FLOAT_EQ(rig.camera->fieldOfView, base) << "letting go of zoom brings the view back";
        engine::Destroy(rig.root);
        engine.Frame(1.0f / 60.0f);
    }
}

// Adds a player at the origin with one ready gun. Its tests place targets around the player, turn
// the view with AimAt() and fire or swing at them.
class HitTest : public WeaponTest {
  protected:
    PlayerRig rig;
    // Points into rig and is not refreshed when a test replaces the rig, so it must not be used
    // after that.
    WeaponBehavior* gun = nullptr;

    void SetUp() override {
        WeaponTest::SetUp();
        BakeNav();  // for the soldiers' agents
        rig = SpawnPlayer({0, 0, 0}, 0, WithGuns({SteadyGun("M1911 Scifi")}));
        engine.Frame(1.0f / 60.0f);
        gun = rig.weapons->CurrentWeapon();
    }

    /// Turns the view so that the aim ray from the eye passes through `point`.
    void AimAt(const Vector3& point) {
        // Brings the camera up to date first, since the eye position read next is the origin of
        // both angles.
        engine.Frame(1.0f / 60.0f);
        const Vector3 eye = rig.cameraControl->transform().position();
        const Vector3 d = point - eye;
        // Yaw is measured from +z towards +x: a point at x = 3, z = 8 from the eye gives about
        // 20.6 degrees. Pitch is the angle above the horizontal, positive upwards.
        const float yaw = std::atan2(d.x, d.z) * engine::math::kRad2Deg;
        const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * engine::math::kRad2Deg;
        rig.look->SetFacing(yaw, pitch);
        engine.Frame(1.0f / 60.0f);  // the camera takes the new facing in its late update
        Run(0.1f);                   // and the gun is ready again
    }
    /// Aims at `point` and fires once.
    bool ShootAt(const Vector3& point) {
        AimAt(point);
        // True means that a round was fired, not that it hit anything.
        return gun->Fire();
    }

    /// A soldier standing still, 8 m ahead, facing the player.
    CharacterDamage* StandingSoldier(float hitPoints) {
        SoldierDef def;
        def.hitPoints = hitPoints;
        engine::GameObject* s = SpawnSoldier({0, 0, 8}, 180, def);
        // Without its AI the soldier neither walks off nor shoots back, but its damage component
        // goes on taking hits.
        s->GetComponent<SoldierAI>()->SetEnabled(false);
        return s->GetComponent<CharacterDamage>();
    }
};

struct HeadShotCase {
    const char* label;
    bool head;
    bool rule;           // the level's head-shot rule is hooked in
    float expectedLoss;  // hit points lost by the one shot (damage 20)
    int expectedRuleCalls;
    bool expectedFlag;
};

TEST_F(HitTest, HeadShotsRunTheHeadShotStepAndDoExtraDamage) {
    // The bullet itself does 20. The built-in head step adds 2 x 20, making 60, and a hooked rule
    // adds 7 x 20, making 160. That it is not 200 shows the rule replaces the built-in step
    // instead of adding to it.
    const std::vector<HeadShotCase> cases = {
        {"head, the package's own step (2 extra)", true, false, 60, 0, true},
        {"body", false, false, 20, 0, false},
        {"head, the level's rule (7 extra)", true, true, 160, 1, true},
        {"body with the rule hooked in", false, true, 20, 0, false},
    };
    for (const HeadShotCase& c : cases) {
        SCOPED_TRACE(c.label);
        int ruleCalls = 0;
        // Declared inside the loop and after ruleCalls, which its handler captures by reference,
        // so each row has its own connection and it goes before the counter does.
        HookConnection rule;
        if (c.rule) {
            rule = Hooks::headShot.Connect([&](const HeadShot& shot) {
                ++ruleCalls;
                EXPECT_EQ(shot.weapon.name(), "M1911 Scifi");
                EXPECT_FLOAT_EQ(shot.damage, 20);
                EXPECT_TRUE(shot.target.CompareTag("Enemy"));
                // Passes no attacker, yet the soldier must still name the player as its
                // lastAttacker after the shot.
                shot.target.ApplyDamage(7 * shot.damage, nullptr);
                shot.target.headShot = true;
            });
        }
        // Enough hit points to survive the largest loss, 160, so death handling stays out of the
        // result.
        CharacterDamage* enemy = StandingSoldier(500);
        const Vector3 feet = enemy->transform().position();
        const Vector3 aim = c.head ? enemy->transform().Find("Head")->position() : feet + Vector3{0, 0.8f, 0};
        // The rig is shared by all rows and the count keeps growing, so only the difference made
        // by this shot is compared.
        const int markers = rig.player->feedback.hitMarkers();
        ASSERT_TRUE(ShootAt(aim));
        EXPECT_FLOAT_EQ(500 - enemy->hitPoints, c.expectedLoss);
        EXPECT_EQ(ruleCalls, c.expectedRuleCalls);
        EXPECT_EQ(enemy->headShot, c.expectedFlag);
        EXPECT_EQ(rig.player->feedback.hitMarkers(), markers + 1) << "one marker per bullet";
        EXPECT_TRUE(rig.player->feedback.hitMarkerShown());
        EXPECT_EQ(enemy->lastAttacker.get(), &rig.player->transform());
        engine::Destroy(&enemy->gameObject());
        engine.Frame(1.0f / 60.0f);
    }
}

TEST_F(HitTest, TheAimRayColoursTheCrosshairForEnemies) {
    std::vector<AimTarget> seen;
    const HookConnection aim =
        Hooks::crosshairAim.Connect([&](FPSPlayer&, AimTarget t) { seen.push_back(t); });
    CharacterDamage* enemy = StandingSoldier(100);
    Block("Wall", {0, 1, -6}, {4, 2, 0.5f});
    const Vector3 head = enemy->transform().Find("Head")->position();
    struct {
        Vector3 aim;
        AimTarget expected;
    } looks[] = {{head, AimTarget::Enemy},
                 {Vector3{0, 0.9f, 8}, AimTarget::Enemy},
                 {Vector3{0, 1, -6}, AimTarget::Other},
                 {Vector3{0, 60, 8}, AimTarget::Nothing}};
    // Each look also fires a shot. The head shot takes 60 and the body shot 20, so the soldier
    // still has 20 of its 100 hit points after the two looks that need it alive. The wall is
    // behind the player, which takes a half turn.
    for (const auto& l : looks) {
        ShootAt(l.aim);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), l.expected);
        EXPECT_EQ(rig.player->aimTarget, l.expected);
    }
}

// Records each amount it receives, so a test can check both that a hit arrived and how large it
// was.
class Wreckable : public engine::Behaviour, public IDamageable {
  public:
    std::vector<float> hits;
    void ApplyDamage(float damage) override { hits.push_back(damage); }
};

class Deer : public engine::Behaviour, public IAnimalDamageable {
  public:
    std::vector<float> hits;
    void AnimalDamaged(float damageAmount) override { hits.push_back(damageAmount); }
};

TEST_F(HitTest, ShotsReachTheDamageEntryOfWhateverTheyHit) {
    // The collider sits on a child, as on a helicopter's body parts.
    engine::GameObject* heli = engine::GameObject::Create("Heli");
    heli->transform().SetPosition({-3, 1, 8});
    // The damage component is on the parent and the collider on the child hull, so the shot has to
    // look up the hierarchy to find it.
    auto* heliDamage = heli->AddComponent<Wreckable>();
    engine::GameObject* hull = Block("Hull", {-3, 1, 8}, {1, 1, 1});
    hull->transform().SetParent(&heli->transform());
    engine::GameObject* deerObj = Block("Deer", {3, 1, 8}, {1, 1, 1});
    auto* deer = deerObj->AddComponent<Deer>();
    Block("Rock", {0, 1, 8}, {1, 1, 1});

    struct {
        // These are running totals, not hits per shot: the rock adds nothing, so the third row
        // repeats the second.
        Vector3 aim;
        int heliHits, deerHits, markers;
    } shots[] = {{{-3, 1, 8}, 1, 0, 1}, {{3, 1, 8}, 1, 1, 2}, {{0, 1, 8}, 1, 1, 2}};
    for (const auto& s : shots) {
        ASSERT_TRUE(ShootAt(s.aim));
        EXPECT_EQ(static_cast<int>(heliDamage->hits.size()), s.heliHits);
        EXPECT_EQ(static_cast<int>(deer->hits.size()), s.deerHits);
        EXPECT_EQ(rig.player->feedback.hitMarkers(), s.markers) << "the rock shows no hit marker";
    }
    EXPECT_THAT(heliDamage->hits, ::testing::ElementsAre(20.0f));
    EXPECT_THAT(deer->hits, ::testing::ElementsAre(20.0f));
}

TEST_F(HitTest, AMeleeSwingLandsItsBlowAfterTheSwingTime) {
    // Set on the live gun: a 0.3 s swing is checked at 0.2 s, before the blow, and at 0.4 s, after
    // it.
    gun->def.meleeSwingTime = 0.3f;
    gun->def.meleeDamage = 45;
    gun->def.meleeRange = 2.5f;
    SoldierDef def;
    def.hitPoints = 100;
    auto* enemy = SpawnSoldier({0, 0, 1.6f}, 180, def)->GetComponent<CharacterDamage>();
    enemy->GetComponent<SoldierAI>()->SetEnabled(false);
    auto* far = SpawnSoldier({3, 0, 6}, 180, def)->GetComponent<CharacterDamage>();  // out of reach
    far->GetComponent<SoldierAI>()->SetEnabled(false);

    // The first soldier stands 1.6 m away, inside the 2.5 m reach, and drops from 100 to 55. The
    // second is about 6.7 m off and keeps its 100 although it is aimed at.
    for (CharacterDamage* target : {enemy, far}) {
        AimAt(target->transform().position() + Vector3{0, 1.0f, 0});
        // Read again for each swing, since the first soldier enters the second round with 55 hit
        // points.
        const float before = enemy->hitPoints;
        ASSERT_TRUE(gun->Melee());
        EXPECT_FALSE(gun->Melee()) << "one swing at a time";
        EXPECT_FALSE(gun->Fire()) << "no shot during a swing";
        Run(0.2f);
        EXPECT_GT(gun->meleeSwingDelay, 0);
        EXPECT_FLOAT_EQ(enemy->hitPoints, before) << "the blow has not landed yet";
        Run(0.2f);
        EXPECT_EQ(gun->meleeSwingDelay, 0);
        EXPECT_FLOAT_EQ(target->hitPoints, target == enemy ? 55 : 100);
    }
    EXPECT_EQ(gun->shotsFired, 0) << "a blow is not a shot";
}

TEST_F(HitTest, TheWheelChangesToTheNextOwnedGun) {
    // The rig from SetUp() carries a single gun, so it makes way for one with three.
    engine::Destroy(rig.root);
    engine.Frame(1.0f / 60.0f);
    WeaponDef a = SteadyGun("First"), b = SteadyGun("Second"), c = SteadyGun("Third");
    PlayerRigDef def = WithGuns({a, b, c});
    def.ownAllWeapons = false;
    rig = SpawnPlayer({0, 0, 0}, 0, def);
    engine.Frame(1.0f / 60.0f);
    rig.weapons->WeaponAt(2)->haveWeapon = true;  // the second is not owned: the wheel skips it

    // From the first gun the wheel passes over the second to the third, then wraps round to the
    // first, and so on.
    const std::vector<std::string> expected = {"Third", "First", "Third"};
    for (const std::string& name : expected) {
        rig.input->mouseWheel = 1;
        engine.Frame(1.0f / 60.0f);
        // The wheel is turned for one frame only, so that it counts as one step and not one per
        // frame.
        rig.input->mouseWheel = 0;
        // Waits until the change is complete, as the gun in hand is not checked halfway through a
        // switch.
        Run(rig.weapons->switchTime + 0.1f);
        ASSERT_NE(rig.weapons->CurrentWeapon(), nullptr);
        EXPECT_EQ(rig.weapons->CurrentWeapon()->name(), name);
        EXPECT_EQ(engine::GameObject::FindWithTag("gun")->name, name) << "only the gun in hand is active";
    }
}

}  // namespace
}  // namespace fps
