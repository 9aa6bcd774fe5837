// Camera maths against figures worked by hand: a 1920 x 1080 screen, a 60
// degree vertical field of view, points ahead, behind, on the edges of the
// view, through half-screen viewports and rotated cameras; and which camera
// is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

constexpr float kTan30 = 0.57735027f;  // tan of half the 60 degree field of view
constexpr float kAspect = 1920.0f / 1080.0f;

void ExpectNear(const Vector3& got, const Vector3& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

class CameraMaths : public ::testing::Test {
  protected:
    Engine engine;
    Camera* cam = nullptr;

    void SetUp() override {
        Screen::width = 1920;
        Screen::height = 1080;
        cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->fieldOfView = 60;
        cam->nearClipPlane = 0.3f;
        cam->farClipPlane = 1000;
    }
};

TEST_F(CameraMaths, WorldToScreenPointOfAForwardCamera) {
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    };
    // At 10 m ahead the view is 10 tan30 high above the centre and 10 tan30 * aspect to the side.
    const float up = 10 * kTan30, side = 10 * kTan30 * kAspect;
    const Case cases[] = {
        {"straight ahead lands in the centre", {0, 0, 10}, {960, 540, 10}},
        {"the top edge of the view", {0, up, 10}, {960, 1080, 10}},
        {"the bottom edge", {0, -up, 10}, {960, 0, 10}},
        {"the right edge", {side, 0, 10}, {1920, 540, 10}},
        {"the left edge", {-side, 0, 10}, {0, 540, 10}},
        {"half way to the bottom-left corner", {-side / 2, -up / 2, 10}, {480, 270, 10}},
        {"twice as far, same direction, same pixel", {2 * side, 2 * up, 20}, {1920, 1080, 20}},
        {"behind: negative depth, mirrored", {side / 2, 0, -10}, {480, 540, -10}},
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
}

TEST_F(CameraMaths, DepthIsTheDistanceAlongForwardNotTheRange) {
    // 3 m ahead and 4 m to the side: 5 m away but only 3 m deep.
    EXPECT_NEAR(cam->WorldToScreenPoint({4, 0, 3}).z, 3.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, -7}).z, -7.0f, 1e-4f);
}

TEST_F(CameraMaths, RotatedAndMovedCamera) {
    // Turned to face +X from (5, 2, 0): its right is -Z.
    cam->transform().SetPosition({5, 2, 0});
    cam->transform().SetRotation(math::Euler(0, 90, 0));
    const float side = 10 * kTan30 * kAspect;
    ExpectNear(cam->WorldToScreenPoint({15, 2, 0}), {960, 540, 10}, 0.05f, "ahead");
    ExpectNear(cam->WorldToScreenPoint({15, 2, -side}), {1920, 540, 10}, 0.05f, "right edge is -Z");
    ExpectNear(cam->WorldToScreenPoint({-5, 2, 0}), {960, 540, -10}, 0.05f, "behind");
    // Pitched 30 degrees down: a point 10 m ahead on the camera's level sits on the top edge.
    cam->transform().SetPosition({0, 0, 0});
    cam->transform().SetRotation(math::Euler(30, 0, 0));
    Vector3 s = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.y, 1080.0f, 0.5f);
    EXPECT_NEAR(s.z, 10 * std::cos(30 * math::kDeg2Rad), 1e-3f);
}

TEST_F(CameraMaths, ViewportRectangles) {
    struct Case {
        const char* what;
        ScreenRect rect;
        ScreenRect pixels;
        Vector2 centre;  // screen pixel of a point straight ahead
        float topEdgeY;  // screen y of a point on the top edge of the field of view
    };
    const Case cases[] = {
        {"full screen", {0, 0, 1, 1}, {0, 0, 1920, 1080}, {960, 540}, 1080},
        {"right half", {0.5f, 0, 0.5f, 1}, {960, 0, 960, 1080}, {1440, 540}, 1080},
        {"bottom half", {0, 0, 1, 0.5f}, {0, 0, 1920, 540}, {960, 270}, 540},
        {"top-left quarter", {0, 0.5f, 0.5f, 0.5f}, {0, 540, 960, 540}, {480, 810}, 1080},
        {"spilling off the right is clipped", {0.5f, 0, 1, 1}, {960, 0, 960, 1080}, {1440, 540}, 1080},
    };
    for (const Case& c : cases) {
        cam->rect = c.rect;
        EXPECT_EQ(cam->pixelRect(), c.pixels) << c.what;
        ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {c.centre.x, c.centre.y, 10}, 0.05f, c.what);
        ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}, 1e-4f, c.what);
        EXPECT_NEAR(cam->WorldToScreenPoint({0, 10 * kTan30, 10}).y, c.topEdgeY, 0.05f) << c.what;
        EXPECT_NEAR(cam->aspect(), c.pixels.width / c.pixels.height, 1e-5f) << c.what;
    }
}

TEST_F(CameraMaths, ScreenToWorldAndRaysUndoTheProjection) {
    cam->transform().SetPosition({1, 2, 3});
    cam->transform().SetRotation(math::Euler(-15, 40, 5));
    cam->rect = {0.25f, 0.1f, 0.5f, 0.8f};
    // Points given in the camera's own axes (right, up, ahead), some outside the view.
    const Vector3 offsets[] = {{0, 0, 20}, {-3, 1, 9}, {30, -4, 12}, {0.5f, 0.2f, 0.6f}, {-40, 25, 900}};
    for (const Vector3& o : offsets) {
        const Vector3 p = cam->transform().TransformPoint(o);
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_NEAR(s.z, o.z, 1e-3f);
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f, "screen -> world");
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-3f, "viewport -> world");
        Ray ray = cam->ScreenPointToRay(s);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane and passes through the point.
        EXPECT_NEAR(glm::dot(ray.origin - cam->transform().position(), cam->transform().forward()), 0.3f,
                    1e-4f);
        Vector3 toPoint = p - ray.origin;
        ExpectNear(ray.GetPoint(glm::length(toPoint)), p, 1e-3f, "ray through the point");
    }
}

TEST_F(CameraMaths, ProjectionMapsNearAndFarToTheDepthRange) {
    Matrix4x4 vp = cam->viewProjectionMatrix();
    auto ndcZ = [&](float z) {
        Vector4 c = vp * Vector4(0, 0, z, 1);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(0.3f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcZ(1000.0f), 1.0f, 1e-4f);
    EXPECT_LT(ndcZ(5), ndcZ(50)) << "depth grows away from the camera";
    EXPECT_NEAR(vp[0][0], 1.0f / (kTan30 * kAspect), 1e-4f);
    EXPECT_NEAR(vp[1][1], 1.0f / kTan30, 1e-4f);
}

TEST_F(CameraMaths, FrustumPlanesOfAForwardCamera) {
    auto planes = cam->CalculateFrustumPlanes();
    // Near: facing forward, 0.3 m out; far: facing back, 1000 m out.
    ExpectNear(planes[4].normal, {0, 0, 1}, 1e-5f, "near normal");
    EXPECT_NEAR(planes[4].distance, -0.3f, 1e-3f);
    ExpectNear(planes[5].normal, {0, 0, -1}, 1e-5f, "far normal");
    EXPECT_NEAR(planes[5].distance, 1000.0f, 0.5f);  // float extraction at 1000 m
    // A point on each side plane at 10 m is on that plane; the centre is inside all six.
    const float up = 10 * kTan30, side = up * kAspect;
    const Vector3 onPlane[4] = {{-side, 0, 10}, {side, 0, 10}, {0, -up, 10}, {0, up, 10}};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(planes[i].GetDistanceToPoint(onPlane[i]), 0.0f, 1e-3f) << i;
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 10}), 0);
}

class MainCamera : public ::testing::Test {
  protected:
    Engine engine;
    Camera* Make(const char* name, const char* tag, float depth) {
        GameObject* g = GameObject::Create(name);
        g->tag = tag;
        auto* c = g->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

TEST_F(MainCamera, FirstEnabledTaggedCameraOnAnActiveObject) {
    Camera* showcase = Make("Showcase", "Untagged", 5);
    Camera* first = Make("Main Camera", "MainCamera", 0);
    Camera* second = Make("Spare", "MainCamera", -1);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second) << "a disabled camera is not main";
    first->SetEnabled(true);
    second->gameObject().SetActive(false);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "no active tagged camera left";
    showcase->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), showcase) << "the tag is read when asked";
    Destroy(&showcase->gameObject());
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera leaves the list";
}

TEST_F(MainCamera, AllCamerasSortedByDepth) {
    Camera* hud = Make("Hud", "Untagged", 10);
    Camera* world = Make("World", "MainCamera", -1);
    Camera* sky = Make("Sky", "Untagged", -5);
    Camera* off = Make("Off", "Untagged", 0);
    off->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{sky, world, hud}));
    EXPECT_EQ(Camera::allCamerasCount(), 3);
}

}  // namespace
