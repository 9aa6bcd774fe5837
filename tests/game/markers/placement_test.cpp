// Where the markers go: the off-screen styles' placements and the arrow's turn,
// and in a scene, which marker shows for a place ahead, behind, exactly on the
// edge of the view, to the side on the circle, and in the compass.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/markers/markers_fixture.h"

namespace markers_test {
namespace {

using engine::Vector2;

TEST(OffScreenPlacement, EdgeOfScreenHoldsTheMarkerOnTheFrameAndMirrorsPlacesBehind) {
    const struct {
        const char* label;
        Vector2 screen;
        bool behind;
        Vector2 marker;
    } cases[] = {
        {"in front, off the right", {1.4f, 0.6f}, false, {0.9f, 0.6f}},
        {"in front, off the left", {-0.5f, 0.45f}, false, {0.1f, 0.45f}},
        {"in front, above", {0.55f, 1.7f}, false, {0.55f, 0.85f}},
        {"behind, projecting low left", {0.3f, 0.2f}, true, {0.7f, 0.85f}},
        {"as far to the side as up: the top band", {0.8f, 0.8f}, false, {0.8f, 0.85f}},
        {"as far to the side as down: the bottom band", {0.2f, 0.2f}, false, {0.2f, 0.15f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Vector2 m = OffScreenDisplay::EdgeOfScreenPosition(c.screen, c.behind);
        EXPECT_NEAR(m.x, c.marker.x, 1e-5f);
        EXPECT_NEAR(m.y, c.marker.y, 1e-5f);
    }
}

TEST(OffScreenPlacement, TheArrowTurnsClockwiseFromUpTowardsTheMarkersSide) {
    const struct {
        Vector2 marker;
        float degrees;
    } cases[] = {
        {{0.9f, 0.6f}, 75.96f}, {{0.875f, 0.5f}, 90}, {{0.5f, 0.85f}, 0},
        {{0.1f, 0.5f}, -90},    {{0.5f, 0.15f}, 180}, {{0.2f, 0.8f}, -45},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(OffScreenDisplay::ArrowRotation(c.marker), c.degrees, 0.01f)
            << c.marker.x << ", " << c.marker.y;
}

class MarkerPlacement : public MarkersFixture {};

TEST_F(MarkerPlacement, APlaceAheadShowsItsOnScreenMarkerAndABehindOneItsEdgeMarker) {
    GameObject* ahead = Place("Ahead", {0, 0, 20});
    GameObject* behind = Place("Behind", {3, -1, -20});
    AddMarkers(Sheet());
    Frames(1);

    EXPECT_TRUE(Shows(OnScreenOf(ahead)));
    EXPECT_FALSE(Shows(OffScreenOf(ahead)));
    EXPECT_FALSE(OffScreenOf(ahead)->DirectionArrow->gameObject().activeSelf());
    const Vector3 at = OnScreenOf(ahead)->markerPosition();
    EXPECT_NEAR(at.x, 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    EXPECT_EQ(OnScreenOf(ahead)->MainTextElement->text, "20 m");

    EXPECT_FALSE(Shows(OnScreenOf(behind)));
    OffScreenDisplay* edge = OffScreenOf(behind);
    EXPECT_TRUE(Shows(edge));
    EXPECT_TRUE(edge->DirectionArrow->gameObject().activeSelf());
    const Vector3 m = edge->markerPosition();
    const bool onFrame = std::fabs(m.x - 0.1f) < 1e-5f || std::fabs(m.x - 0.9f) < 1e-5f ||
                         std::fabs(m.y - 0.15f) < 1e-5f || std::fabs(m.y - 0.85f) < 1e-5f;
    EXPECT_TRUE(onFrame) << m.x << ", " << m.y;
    // Behind and to the right, a little low: the mirror puts it on the left of the frame... or the
    // top band; either way the arrow points from the centre to the marker.
    EXPECT_NEAR(edge->DirectionArrow->RotationValue, OffScreenDisplay::ArrowRotation({m.x, m.y}), 1e-4f);
}

TEST_F(MarkerPlacement, APlaceExactlyOnTheEdgeOfTheViewCountsAsInView) {
    // Its box's centre on the right side of the view volume: half of it is in view.
    const float halfWidth = std::tan(30 * 0.0174532925f) * camera->aspect();
    GameObject* edge = GameObject::Create("Edge");
    edge->transform().SetPosition({20 * halfWidth, 0, 20});
    edge->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    Look().ApplyTo(*edge->AddComponent<Location>());
    // And one a whole box beyond it: out of view.
    GameObject* beyond = GameObject::Create("Beyond");
    beyond->transform().SetPosition({20 * halfWidth + 1.5f, 0, 20});
    beyond->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    Look().ApplyTo(*beyond->AddComponent<Location>());
    AddMarkers(Sheet());
    Frames(1);

    EXPECT_TRUE(Shows(OnScreenOf(edge)));
    EXPECT_FALSE(Shows(OffScreenOf(edge)));
    EXPECT_NEAR(OnScreenOf(edge)->markerPosition().x, 1.0f, 1e-3f);
    EXPECT_FALSE(Shows(OnScreenOf(beyond)));
    EXPECT_TRUE(Shows(OffScreenOf(beyond)));
    EXPECT_NEAR(OffScreenOf(beyond)->markerPosition().x, 0.9f, 1e-5f);
}

TEST_F(MarkerPlacement, CircularPutsAPlaceToTheRightOnTheCircleWithTheArrowAcross) {
    GameObject* right =
        Place("Right", {20, 0, 0}, Look(DisplayTypeEnum::Distance, DisplayStyleEnum::Circular));
    AddMarkers(Sheet());
    Frames(1);
    OffScreenDisplay* d = OffScreenOf(right);
    ASSERT_TRUE(d);
    EXPECT_TRUE(Shows(d));
    EXPECT_NEAR(d->markerPosition().x, 0.875f, 1e-4f);
    EXPECT_NEAR(d->markerPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(d->DirectionArrow->RotationValue, 90, 1e-3f);
    // The widget turns counter-clockwise by the clockwise turn's opposite.
    EXPECT_NEAR(d->DirectionArrow->ArrowImage->transform().localEulerAngles().z, 270, 1e-3f);
}

TEST_F(MarkerPlacement, TheCompassNeverShowsOnScreenAndStaysUpInAndOutOfView) {
    GameObject* supplies =
        Place("Supplies", {0, 0, 10}, Look(DisplayTypeEnum::None, DisplayStyleEnum::MiniCompass));
    AddMarkers(Sheet());
    for (const Vector3& look : {Vector3{0, 0, 1}, Vector3{0, 0, -1}, Vector3{1, 0, 0}}) {
        cameraObject->transform().SetRotation(engine::math::LookRotation(look));
        Frames(2);
        EXPECT_FALSE(Shows(OnScreenOf(supplies)));
        EXPECT_TRUE(Shows(OffScreenOf(supplies)));
    }
    // Looking along +X, the supplies are on the left: the compass needle points left of its centre.
    const Vector3 m = OffScreenOf(supplies)->markerPosition();
    EXPECT_NEAR(m.x, 0.1f - 0.0425f, 1e-4f);
    EXPECT_NEAR(m.y, 0.15f, 1e-4f);
    EXPECT_NEAR(OffScreenOf(supplies)->DirectionArrow->RotationValue, -90, 1e-3f);
}

}  // namespace
}  // namespace markers_test
