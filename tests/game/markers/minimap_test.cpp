// The minimap: where a place's icon goes for its distance and bearing, the rim
// that holds far places or lets them vanish, the map moved for a camera that
// takes part of the screen, and icons that follow the player's walk.
#include <gtest/gtest.h>

#include "tests/game/markers/markers_fixture.h"

namespace markers_test {
namespace {

// Checks the minimap's layout in pixels, first by calling IconRect directly on a map made by hand,
// then by running the markers step and reading the widgets' rectangles. With the default settings
// one metre is one pixel, and a place's icon is set off from the player icon's corner at (80,
// 545). The map's position is fixed at the start, while the icons are moved on every frame.
class MinimapTest : public MarkersFixture {
  protected:
    MinimapDisplay* Map() {
        GameObject* g = GameObject::CreateWith<engine::RectTransform>("Map", hud);
        auto* map = g->AddComponent<MinimapDisplay>();
        map->ScaledYPosition = map->Minimap_Position.y;  // as the first frame sets it, with the defaults
        return map;
    }
};

TEST_F(MinimapTest, IconsGoByDistanceAndBearingWithTheViewUp) {
    const engine::Vector2 ahead{0, 1};  // the view along +Z, on the map's (x, z)
    const struct {
        const char* label;
        // The camera's position minus the place's, so the signs look reversed: a place 30 ahead
        // gives z = -30, and one 40 to the left gives x = +40.
        engine::Vector2 cameraMinusPlace;
        bool rim;
        // The corner is (80, 545) plus the offset: 30 ahead gives y = 575, 40 to the left gives x
        // = 40. The rim holds an icon 67.5 out, at y = 612.5. Without the rim the icon goes on to
        // 645 but has no size, so nothing is drawn.
        engine::Rect icon;
    } cases[] = {
        {"30 ahead", {0, -30}, true, {80, 575, 10, 10}},
        {"100 ahead, held on the rim", {0, -100}, true, {80, 612.5f, 6, 6}},
        {"100 ahead, no rim: gone", {0, -100}, false, {80, 645, 0, 0}},
        {"40 to the left", {40, 0}, true, {40, 545, 10 * 0.96666f, 10 * 0.96666f}},
        {"40 to the right", {-40, 0}, true, {120, 545, 10 * 0.96666f, 10 * 0.96666f}},
    };
    MinimapDisplay* map = Map();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        map->Show_OffScreen_On_Edge = c.rim;
        const engine::Rect r = map->IconRect(c.cameraMinusPlace, ahead);
        EXPECT_NEAR(r.x, c.icon.x, 1e-3f);
        EXPECT_NEAR(r.y, c.icon.y, 1e-3f);
        EXPECT_NEAR(r.width, c.icon.width, 1e-3f);
        EXPECT_NEAR(r.height, c.icon.height, 1e-3f);
    }
}

TEST_F(MinimapTest, TheBackgroundAndThePlayerIconSitAtTheMapsCorner) {
    MarkersStepSheet sheet = Sheet();
    LevelMarkers made = AddMarkers(sheet);
    Frames(1);
    MinimapDisplay* map = made.manager->Minimap.get();
    ASSERT_TRUE(map);
    auto rectOf = [](const engine::Image* image) {
        const auto* rt = static_cast<const engine::RectTransform*>(&image->transform());
        return engine::Rect{rt->anchoredPosition.x, rt->anchoredPosition.y, rt->sizeDelta.x, rt->sizeDelta.y};
    };
    const engine::Rect background = rectOf(map->Minimap_Background.get());
    EXPECT_FLOAT_EQ(background.x, 10);
    EXPECT_FLOAT_EQ(background.y, 475);
    EXPECT_FLOAT_EQ(background.width, 150);
    // The map's centre is (10 + 75, 475 + 75) = (85, 550), and the corner lies 5 below and to the
    // left of it. The icon's height of 15 does not shift it.
    const engine::Rect player = rectOf(map->Player_Display_Icon.get());
    EXPECT_FLOAT_EQ(player.x, 80);
    EXPECT_FLOAT_EQ(player.y, 545);
    EXPECT_FLOAT_EQ(player.width, 10);
    EXPECT_FLOAT_EQ(player.height, 15);
    EXPECT_EQ(map->gameObject().name, "Minimap_Display");
}

TEST_F(MinimapTest, ACameraOnHalfTheScreenMovesTheMapDownOnceAtStart) {
    // Set before the markers step, because the map reads the camera's rectangle once, at its
    // start.
    camera->rect = {0, 0, 1, 0.5f};
    LevelMarkers made = AddMarkers(Sheet());
    MinimapDisplay* map = made.manager->Minimap.get();
    ASSERT_TRUE(map);
    EXPECT_FLOAT_EQ(map->Minimap_Position.y, 475 * 0.5f - 150 * 0.5f);
    Frames(3);
    // 237.5 - 75 = 162.5. Scaling again on a later frame would give 6.25.
    EXPECT_FLOAT_EQ(map->Minimap_Position.y, 162.5f);
}

TEST_F(MinimapTest, APlacesIconMovesAsTheCameraWalksPastIt) {
    Place("Crate", {0, 0, 30});
    AddMarkers(Sheet());
    GameObject* icon = GameObject::Find("Minimap_Marker - Crate");
    ASSERT_TRUE(icon);
    // The same widget is kept throughout: walking moves the icon and does not rebuild it.
    auto* rt = static_cast<engine::RectTransform*>(&icon->transform());
    EXPECT_NEAR(rt->anchoredPosition.y, 575, 1e-3f);
    // The crate at z = 30 is now 10 ahead, so y = 545 + 10; from z = 40 it is 10 behind, and y =
    // 545 - 10.
    cameraObject->transform().SetPosition({0, 0, 20});
    Frames(1);
    EXPECT_NEAR(rt->anchoredPosition.x, 80, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 555, 1e-3f);
    cameraObject->transform().SetPosition({0, 0, 40});
    Frames(1);
    EXPECT_NEAR(rt->anchoredPosition.y, 535, 1e-3f) << "behind now: below the player";
}

}  // namespace
}  // namespace markers_test
