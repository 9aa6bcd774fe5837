// Feedback around enemy fire: a bullet hurts the player once and goes at its
// first contact or at the end of its life; the hit arrow turns toward the enemy
// and hides half a second after each call; a marker follows its enemy on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy_bullet_template.h"
#include "game/enemies/enemy_pointer.h"
#include "game/enemies/hit_direction.h"
#include "tests/game/enemies/enemies_fixture.h"

namespace enemies_test {
namespace {

// Checks what an enemy hit does to the player and what the screen shows of it. Bullet tests launch
// real bodies through the physics and watch them through references that turn false once the
// object is gone. The arrow and marker tests share a screen of fixed size, a camera and a canvas,
// and each adds its own object to that scene, so base set-up runs before the derived part. Start,
// destruction and timed hiding take effect as frames run, which is why the tests step the engine
// between an action and its check.
class BulletTest : public EnemiesFixture {
  protected:
    fps::PlayerRig rig;

    void SetUp() override {
        EnemiesFixture::SetUp();
        Ground();
        rig = SpawnPlayer({0, 0, 0});
    }
    // Places a bullet and launches it once. The returned pointer is valid only while the bullet
    // lives, so tests that run frames keep it in a reference instead.
    GameObject* Fire(const Vector3& from, const Vector3& velocity, float lifeTime = 3) {
        EnemyBulletDef def;
        def.lifeTime = lifeTime;
        GameObject* bullet = engine::Instantiate(EnemyBulletTemplate(def), from, engine::math::kIdentity);
        // A velocity change ignores mass, so the argument is the launch velocity itself.
        bullet->GetComponent<engine::Rigidbody>()->AddForce(velocity, engine::ForceMode::VelocityChange);
        return bullet;
    }
};

TEST_F(BulletTest, ABulletHurtsThePlayerItMeetsAndGoesAtAnyContact) {
    const struct {
        const char* label;
        Vector3 from;
        bool wallInTheWay;
        float damage;
    } cases[] = {
        {"straight into the player", {0, 1, -30}, false, 2},
        {"into a wall before the player", {0, 1, -30}, true, 0},
        {"from the side, high", {25, 1.5f, 0}, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The wall crosses the flight path 3 before the player. At a speed of 250 a bullet covers
        // about 3.9 in a frame, far more than the wall's depth of 0.2, so the row also shows that
        // fast bullets do not skip thin objects.
        GameObject* wall = c.wallInTheWay ? Block("Wall", {0, 1, -3}, {4, 3, 0.2f}) : nullptr;
        // The player is shared by all rows and keeps its losses, 100 to 98, 98 and 96, so each row
        // measures a difference.
        const float before = rig.player->hitPoints;
        const int hitsBefore = rig.player->damageCount();
        const engine::Ref<GameObject> bullet =
            Fire(c.from, engine::math::Normalized(Vector3{0, 1, 0} - c.from) * 250.0f);
        // A flight of 30 takes about 0.12 second, so there is ample time to hit, yet the life time
        // of 3 seconds is far from over.
        Run(0.5f);
        EXPECT_FALSE(bullet) << "the bullet goes at its first contact, well before its life time";
        EXPECT_FLOAT_EQ(before - rig.player->hitPoints, c.damage);
        EXPECT_EQ(rig.player->damageCount() - hitsBefore, c.damage > 0 ? 1 : 0);
        if (wall) engine::Destroy(wall);
        engine.Frame(kFrame);
    }
}

TEST_F(BulletTest, ABulletHurtsOnceEvenIfItTouchesThePlayerAgainBeforeItGoes) {
    // Without speed the bullet does not reach the player by itself; both contacts are delivered by
    // hand below.
    GameObject* bullet = Fire({0, 1, -30}, {0, 0, 0});
    auto* effect = bullet->GetComponent<BulletEffect>();
    engine::Collision touch;
    touch.gameObject = rig.body;
    // The bullet goes at the end of the frame, so it is still there for the second call and has to
    // remember that it already hurt the player.
    effect->OnCollisionEnter(touch);
    effect->OnCollisionEnter(touch);  // a second step of the same frame
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100 - BulletEffect::kDamage);
    EXPECT_EQ(rig.player->damageCount(), 1);
    const engine::Ref<GameObject> gone = bullet;
    engine.Frame(kFrame);
    EXPECT_FALSE(gone);
}

TEST_F(BulletTest, ABulletThatMeetsNothingGoesAtTheEndOfItsLifeTime) {
    for (float lifeTime : {0.25f, 1.0f}) {
        SCOPED_TRACE(lifeTime);
        // Fired upward from height 5, away from both the ground and the player.
        const engine::Ref<GameObject> bullet = Fire({0, 5, 0}, {0, 40, 0}, lifeTime);
        // Brackets the end of life: for 0.25 second, 16 frames, the bullet must be there after 14
        // and gone after 17.
        Run(lifeTime - 2 * kFrame);
        EXPECT_TRUE(bullet);
        Run(3 * kFrame);
        EXPECT_FALSE(bullet);
    }
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100);
}

/// A 1920 × 1080 screen, a main camera at the origin looking along +Z and the
/// display root "Canvas".
class ScreenTest : public EnemiesFixture {
  protected:
    engine::Camera* camera = nullptr;
    GameObject* canvas = nullptr;

    void SetUp() override {
        EnemiesFixture::SetUp();
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        EnemiesFixture::TearDown();
        // The screen size is static and outlives the fixture, so it is put back for later tests.
        engine::Screen::Reset();
    }
};

// Adds a hidden arrow to the shared screen and runs the frame in which it registers itself, so
// each test can call it at once and read an enabled image as a shown arrow.
class HitArrowTest : public ScreenTest {
  protected:
    engine::Image* image = nullptr;
    HitDirection* arrow = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        GameObject* g = GameObject::CreateWith<engine::RectTransform>("HitArrow", &canvas->transform());
        image = g->AddComponent<engine::Image>();
        image->SetEnabled(false);
        arrow = g->AddComponent<HitDirection>();
        arrow->direction = image;
        engine.Frame(kFrame);  // Start: the arrow becomes the instance
    }
    // A bare object is enough, since the arrow is given a transform and works from its position.
    engine::Transform* Enemy(const Vector3& at) {
        GameObject* e = GameObject::Create("Enemy");
        e->transform().SetPosition(at);
        return &e->transform();
    }
};

TEST_F(HitArrowTest, TheArrowTurnsByTheAngleOfTheEnemysScreenPointFromTheBottomLeftCorner) {
    EXPECT_EQ(HitDirection::instance.get(), arrow);
    const struct {
        const char* label;
        Vector3 enemy;
        // The sign of both coordinates matters. Behind the camera atan2(-540, -960) is -150.64
        // degrees, and less 45 that is -195.64, half a turn from the case ahead.
        float degrees;
    } cases[] = {
        // The screen's centre, (960, 540): atan2 gives 29.36 degrees, less the arrow's 45.
        {"straight ahead", {0, 0, 10}, -15.642f},
        // Behind the camera the point is negated: (−960, −540).
        {"straight behind", {0, 0, -10}, -195.642f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        arrow->directedArrow(Enemy(c.enemy));
        EXPECT_TRUE(image->enabled());
        // Compares rotations instead of numbers, so -195.642 and 164.358 count as the same
        // direction.
        EXPECT_LT(
            engine::math::Angle(image->transform().localRotation(), engine::math::Euler(0, 0, c.degrees)),
            0.01f);
    }
}

TEST_F(HitArrowTest, TheArrowHidesHalfASecondAfterEachCallAndAnEarlierHideStillComes) {
    engine::Transform* enemy = Enemy({3, 0, 10});
    arrow->directedArrow(enemy);  // t = 0: hides at 0.5
    Run(0.25f);
    arrow->directedArrow(enemy);  // t = 0.25: hides at 0.75
    // Times are multiples of 1/16 second, four whole frames, and the first four lie 1/16 to either
    // side of the hides at 0.5 and 0.75. The third call, at 0.5625, would by itself have shown the
    // arrow until 1.0625.
    const struct {
        float until;  // run up to this time
        bool shown;
        bool callAfter;  // point the arrow again at this time
    } steps[] = {
        {0.4375f, true, false}, {0.5625f, false, true},   // the first call's hide, then a third call
        {0.6875f, true, false}, {0.8125f, false, false},  // the second call's hide ends the third's early
        {1.0f, false, false},
    };
    float now = 0.25f;
    for (const auto& s : steps) {
        Run(s.until - now);
        now = s.until;
        // Read before a further call, so at 0.5625 the arrow is first seen hidden and then shown
        // again.
        EXPECT_EQ(image->enabled(), s.shown) << "at " << now;
        if (s.callAfter) arrow->directedArrow(enemy);
    }
}

TEST_F(HitArrowTest, EveryHitOfThePlayerWithAnAttackerPointsTheArrowAtIt) {
    fps::PlayerRig rig = SpawnPlayer({0, 0, -4});
    engine.Frame(kFrame);
    const struct {
        const char* label;
        bool attacker;
        bool melee;
        bool shown;
    } cases[] = {
        {"a soldier's shot", true, false, true},
        {"a bite or a blow", true, true, true},
        {"a hit from nowhere (lava, a bullet)", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Longer than the half second of showing, so a row does not start with the arrow of the
        // one before.
        Run(1.0f);  // any earlier arrow has gone
        ASSERT_FALSE(image->enabled());
        engine::Transform* enemy = Enemy({6, 0, 10});
        // A null attacker leaves no direction to show, and the melee flag must make no difference
        // to the arrow.
        rig.player->ApplyDamage(5, c.attacker ? enemy : nullptr, c.melee);
        EXPECT_EQ(image->enabled(), c.shown);
        if (!c.shown) continue;
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(enemy->position());
        // Repeats the arrow's rule in radians: the angle of the screen point less 0.7853982, which
        // is 45 degrees, then turned into degrees.
        const float degrees = (std::atan2(screen.y, screen.x) - 0.7853982f) * 57.29578f;
        EXPECT_LT(engine::math::Angle(image->transform().localRotation(), engine::math::Euler(0, 0, degrees)),
                  0.01f)
            << "turned toward the attacker";
        // The extra 0.05 second is about three frames, enough for the hide to have run.
        Run(HitDirection::kShowSeconds + 0.05f);
        EXPECT_FALSE(image->enabled()) << "gone half a second later";
    }
}

TEST_F(HitArrowTest, AnArrowWithoutItsImageIsLogged) {
    // Unset after set-up, so the call finds a registered arrow without an image and has to log
    // that instead of using it.
    arrow->direction = nullptr;
    arrow->directedArrow(Enemy({0, 0, 10}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no direction image"));
    log.Clear();
}

class MarkerTest : public ScreenTest {
  protected:
    // The marker template is assigned inside the builder, so it is already there when
    // instantiating enables the component and the marker is made without a frame.
    EnemyPointer* Enemy(const Vector3& at) {
        const engine::Template enemy("Enemy", [] {
            GameObject* e = GameObject::Create("Enemy");
            e->AddComponent<EnemyPointer>()->PointerPrefab = engine::Template(
                "Marker", [] { return GameObject::CreateWith<engine::RectTransform>("Marker"); });
            return e;
        });
        return engine::Instantiate(enemy, at, engine::math::kIdentity)->GetComponent<EnemyPointer>();
    }
    // Projects a point raised above the enemy's own position, because the marker floats at that
    // height.
    Vector3 Expected(const EnemyPointer& p) const {
        return camera->WorldToScreenPoint(p.transform().position() + Vector3{0, EnemyPointer::kHeight, 0});
    }
};

TEST_F(MarkerTest, AMarkerFollowsItsEnemyOnTheScreenAlsoBehindTheCamera) {
    EnemyPointer* enemy = Enemy({2, 0, 15});
    ASSERT_TRUE(enemy->temp);
    EXPECT_EQ(enemy->temp->transform().parent(), &canvas->transform());
    // Gives null if the marker was made with a plain transform, which has no screen centre to
    // compare.
    auto* marker = dynamic_cast<engine::RectTransform*>(&enemy->temp->transform());
    ASSERT_NE(marker, nullptr);
    for (const Vector3& at : {Vector3{2, 0, 15}, Vector3{-6, 1, 30}, Vector3{4, 0, -12}}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y << ", " << at.z);
        enemy->transform().SetPosition(at);
        engine.Frame(kFrame);
        // Worked out after the frame, in which the marker is moved to the enemy's new position.
        const Vector3 screen = Expected(*enemy);
        EXPECT_NEAR(marker->GetScreenCenter().x, screen.x, 0.01f);
        EXPECT_NEAR(marker->GetScreenCenter().y, screen.y, 0.01f);
    }
}

TEST_F(MarkerTest, EachEnablingMakesAMarkerAndDestroyPointerRemovesTheCurrentOne) {
    EnemyPointer* enemy = Enemy({0, 0, 20});
    EXPECT_EQ(CountNamed("Marker"), 1);
    // Switching off leaves the first marker in place, and switching on makes a second that
    // replaces it in temp. DestroyPointer therefore removes the second, and one remains.
    enemy->gameObject().SetActive(false);
    enemy->gameObject().SetActive(true);
    EXPECT_EQ(CountNamed("Marker"), 2) << "the earlier marker stays where it was";
    enemy->DestroyPointer();
    engine.Frame(kFrame);
    EXPECT_EQ(CountNamed("Marker"), 1);
    EXPECT_FALSE(enemy->temp);
}

TEST_F(MarkerTest, WithoutACanvasNoMarkerIsMadeAndThatIsLogged) {
    engine::Destroy(canvas);
    // Lets the canvas really go before the enemy looks for it; until then it could still be found.
    engine.Frame(kFrame);
    Enemy({0, 0, 20});
    EXPECT_EQ(CountNamed("Marker"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Canvas"));
    log.Clear();
}

}  // namespace
}  // namespace enemies_test
