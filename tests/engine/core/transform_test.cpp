// Transforms: world and local poses through parents, directions, look-at,
// re-parenting with and without keeping the world pose, children by position.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Checks poses through parent and child transforms against values worked out by hand, comparing
// each component within a small tolerance because rotations leave rounding errors. The fixture
// supplies the Engine that the created objects live in. Forward is +z, right is +x and up is +y,
// and a yaw of 90 degrees turns +z onto +x and +x onto -z; most expected numbers below follow from
// that.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public ::testing::Test {
  protected:
    Engine engine;
};

}  // namespace

TEST_F(Transforms, YawTurnsForwardTowardsRight) {
    struct Case {
        Vector3 euler, forward, right, up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  // pitch down 90
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},  // roll
    };
    GameObject* g = GameObject::Create("g");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        g->transform().SetEulerAngles(c.euler);
        ExpectNear(g->transform().forward(), c.forward);
        ExpectNear(g->transform().right(), c.right);
        ExpectNear(g->transform().up(), c.up);
        // Compares the direction and not the angles: at a pitch of 90, different yaw and roll
        // values describe the same rotation, so the angles read back may differ from those set.
        ExpectNear(math::Euler(g->transform().eulerAngles()) * math::kForward, c.forward);
    }
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
    // Angles lie between 0 and 360 and pitches stay away from 90, where the same three numbers can
    // come back: 350 returns as 350, not -10. The tolerance is in degrees.
    const Vector3 cases[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {80, 10, 5}};
    for (const Vector3& e : cases) {
        Vector3 back = math::EulerAngles(math::Euler(e));
        ExpectNear(back, e, 1e-2f);
    }
}

TEST_F(Transforms, ChildFollowsParentAndConvertsPointsAndDirections) {
    GameObject* tank = GameObject::Create("tank");
    GameObject* turret = GameObject::Create("turret", &tank->transform());
    turret->transform().SetLocalPosition({0, 2, 1});
    tank->transform().SetPosition({10, 0, 0});
    tank->transform().SetEulerAngles({0, 90, 0});
    tank->transform().SetLocalScale({2, 2, 2});

    // The local (0, 2, 1) is doubled to (0, 4, 2), turned by the yaw to (2, 4, 0) and moved by
    // (10, 0, 0). The parent was changed after the child was placed, so the child's world pose has
    // to follow later changes.
    ExpectNear(turret->transform().position(), {12, 4, 0});
    ExpectNear(turret->transform().forward(), {1, 0, 0});
    ExpectNear(tank->transform().InverseTransformPoint(turret->transform().position()), {0, 2, 1});
    // A direction is only rotated and keeps its length of 1, while a vector is scaled as well and
    // comes out with length 2.
    ExpectNear(tank->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(tank->transform().TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(tank->transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(turret->transform().lossyScale(), {2, 2, 2});

    // Sets a world position, which has to be converted back through the parent's move, turn and
    // scale. The matrix is checked too, so that it cannot disagree with the position.
    turret->transform().SetPosition({0, 0, 0});
    ExpectNear(turret->transform().position(), {0, 0, 0});
    Vector3 m = turret->transform().localToWorldMatrix() * Vector4(0, 0, 0, 1);
    ExpectNear(m, {0, 0, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform().SetPosition({1, 1, 1});
    b->transform().SetPosition({1, 1, 1});

    a->transform().SetParent(&parent->transform(), true);
    ExpectNear(a->transform().position(), {1, 1, 1});
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 1, 1});
    // The kept local (1, 1, 1) is turned by the parent's yaw to (1, 1, -1) and moved by 5 along x.
    ExpectNear(b->transform().position(), {6, 1, -1});

    EXPECT_EQ(parent->transform().GetChild(0), &a->transform());
    EXPECT_EQ(parent->transform().GetChild(1), &b->transform());
    // Moving b to the front pushes a from index 0 to 1.
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);

    LogCapture log;
    // With two children, 2 is one past the end. Each bad index gives null and logs one error,
    // which the count of 2 confirms.
    EXPECT_EQ(parent->transform().GetChild(2), nullptr);
    EXPECT_EQ(parent->transform().GetChild(-1), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // a is already a child of this parent, so accepting it would make each the ancestor of the
    // other.
    parent->transform().SetParent(&a->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr) << "a cycle is refused";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "own subtree"));
}

TEST_F(Transforms, LookAtRotateAndRotateAround) {
    GameObject* g = GameObject::Create("g");
    g->transform().SetPosition({0, 0, 0});
    g->transform().LookAt(Vector3{0, 0, -10});
    ExpectNear(g->transform().forward(), {0, 0, -1});
    g->transform().LookAt(Vector3{3, 4, 0});
    // (3, 4, 0) has length 5, so the unit direction is (0.6, 0.8, 0).
    ExpectNear(g->transform().forward(), {0.6f, 0.8f, 0});

    g->transform().SetRotation(math::kIdentity);
    g->transform().Rotate({0, 90, 0});
    ExpectNear(g->transform().forward(), {1, 0, 0});
    // After the yaw, the object's own right axis is -z, and pitching about it turns forward down.
    // About the world's right axis nothing would change, since forward already lies along +x.
    g->transform().Rotate(math::kRight, 90, Space::Self);  // pitch about the turned right axis
    ExpectNear(g->transform().forward(), {0, -1, 0});

    g->transform().SetRotation(math::kIdentity);
    g->transform().SetPosition({1, 0, 0});
    g->transform().RotateAround({0, 0, 0}, math::kUp, 90);
    // The point itself moves around the origin: a yaw of 90 takes (1, 0, 0) to (0, 0, -1).
    ExpectNear(g->transform().position(), {0, 0, -1});
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDisables) {
    struct Flag : Behaviour {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* g = GameObject::Create("g");
    Flag* f = g->AddComponent<Flag>();
    g->transform().SetParent(&off->transform());
    EXPECT_EQ(f->disables, 1);
    g->transform().SetParent(nullptr);
    // The first enable came when the component was added to the active object, the second on
    // leaving the inactive parent.
    EXPECT_EQ(f->enables, 2);
}
