// Boxes: growing, containment, overlap, placing by a matrix, and the box
// against view-volume test the culling and the marker system rely on.
#include <gtest/gtest.h>

#include "engine/core/bounds.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_utility.h"

using namespace engine;

namespace {

// The constructor takes a centre and a full size, not two corners: centre 0 with size 2 runs from
// -1 to 1 on each axis.
TEST(Bounds, EncapsulateContainsIntersects) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    // Growing to a point moves only the sides it lies beyond. Here x becomes -1 to 3, so the
    // centre shifts to 1, while y and z keep their range.
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    // The added box spans -6 to -4 in y, so its far side, not its centre, sets the new minimum.
    b.Encapsulate(Bounds({0, -5, 0}, {1, 2, 1}));
    EXPECT_EQ(b.min().y, -6);

    struct Case {
        Vector3 p;
        bool inside;
    };
    const Bounds unit({0, 0, 0}, {2, 2, 2});
    // The corner (1, 1, 1) lies exactly on the surface and counts as inside; 1.01 on one axis
    // alone is enough to be outside.
    const Case points[] = {
        {{0, 0, 0}, true}, {{1, 1, 1}, true}, {{1.01f, 0, 0}, false}, {{0, -1.5f, 0}, false}};
    for (const Case& c : points)
        EXPECT_EQ(unit.Contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;

    struct Pair {
        Bounds other;
        bool overlaps;
    };
    // The unit box ends at x = 1. A box of size 2 centred at 2 starts at 1 and counts as
    // overlapping, while one at 2.1 starts at 1.1 and does not. The last pair shares the x range
    // but starts at 2.5 on y and z: all three axes must overlap.
    const Pair pairs[] = {
        {Bounds({1.5f, 0, 0}, {1, 1, 1}), true},        // overlapping
        {Bounds({2, 0, 0}, {2, 2, 2}), true},           // touching faces
        {Bounds({2.1f, 0, 0}, {2, 2, 2}), false},       // a gap on x
        {Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f}), true},  // inside
        {Bounds({0, 3, 3}, {1, 1, 1}), false},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(unit.Intersects(p.other), p.overlaps);
        EXPECT_EQ(p.other.Intersects(unit), p.overlaps) << "symmetric";
    }
}

TEST(Bounds, TransformedBoxHoldsEveryTransformedCorner) {
    const Bounds local({1, 0, 0}, {2, 1, 4});
    const Matrix4x4 m = glm::translate(Matrix4x4(1), Vector3(10, 0, -3)) *
                        glm::mat4_cast(math::Euler(0, 45, 0)) * glm::scale(Matrix4x4(1), Vector3(2, 1, 1));
    const Bounds world = local.Transformed(m);
    Vector3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the sign on x, y and z, so 0 to 7 visits each corner once;
        // i = 5 gives +x, -y, +z.
        Vector3 corner =
            local.center + local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vector3 w = Vector3(m * Vector4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // Equality on both ends asks for the tightest axis-aligned box, not just one large enough to
    // hold the corners.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(world.min()[k], lo[k], 1e-4f);
        EXPECT_NEAR(world.max()[k], hi[k], 1e-4f);
    }
}

class PlanesAABB : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(PlanesAABB, BoxesBehindBesideAndInFront) {
    // The aspect ratio follows the screen size, so it is set before the planes are taken. At 10 m
    // the left edge is near x = -10.26 (10 tan30 * 16/9), which the edge cases below straddle.
    Screen::width = 1920;
    Screen::height = 1080;
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    const auto planes = cam->CalculateFrustumPlanes();
    struct Case {
        const char* what;
        Bounds box;
        bool seen;
    };
    const Case cases[] = {
        {"in front", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
        {"beside, far out to the right", Bounds({40, 0, 10}, {1, 1, 1}), false},
        {"above the view", Bounds({0, 30, 10}, {1, 1, 1}), false},
        {"crossing the left edge", Bounds({-10.26f, 0, 10}, {1, 1, 1}), true},
        {"just outside the left edge", Bounds({-11.5f, 0, 10}, {1, 1, 1}), false},
        {"beyond the far plane", Bounds({0, 0, 1100}, {1, 1, 1}), false},
        {"between the camera and the near plane", Bounds({0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}), false},
        {"around the camera", Bounds({0, 0, 0}, {10, 10, 10}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.seen) << c.what;

    // Turning the camera round swaps behind and in front.
    cam->transform().SetRotation(math::Euler(0, 180, 0));
    const auto turned = cam->CalculateFrustumPlanes();
    // The indices refer to the table order above: 1 is the box behind, 0 the box in front.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(turned, cases[1].box));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(turned, cases[0].box));
}

}  // namespace
