// The two small marker scripts: the frame-rate read-out on a place's first line
// and the switch that blinks a place's tracking on and off.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/markers/marker_fps.h"
#include "game/markers/toggle_location_marker.h"
#include "tests/game/markers/markers_fixture.h"

namespace markers_test {
namespace {

class MarkerScriptsTest : public MarkersFixture {};

TEST_F(MarkerScriptsTest, TheFrameRateReadOutAveragesHalfASecondAndColoursItsText) {
    const struct {
        float fps;
        const char* text;
        engine::Color colour;
    } cases[] = {
        {25, "25.00 FPS", {1, 0.92f, 0.016f, 1}},
        {60, "60.00 FPS", {0, 1, 0, 1}},
        {8, "8.00 FPS", {1, 0, 0, 1}},
    };
    // A frame of 1/8 s is longer than the engine lets a frame be: allow it here.
    const float longest = engine::Time::maximumDeltaTime;
    engine::Time::maximumDeltaTime = 0.2f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameObject* place = Place("Meter", {0, 0, 10}, Look(DisplayTypeEnum::CustomText));
        GameObject* readOut = GameObject::CreateWith<engine::RectTransform>("ReadOut", hud);
        auto* text = readOut->AddComponent<engine::Text>();
        auto* meter = readOut->AddComponent<MarkerFPS>();
        meter->LocationScript = place->GetComponent<Location>();
        const int frames = static_cast<int>(0.5f * c.fps + 0.5f);
        for (int i = 0; i < frames + 1; ++i) engine.Frame(1.0f / c.fps);
        EXPECT_EQ(place->GetComponent<Location>()->Display_1_Text, c.text);
        EXPECT_EQ(text->color, c.colour);
        engine::Destroy(place);
        engine::Destroy(readOut);
        Frames(1);
    }
    engine::Time::maximumDeltaTime = longest;
}

TEST_F(MarkerScriptsTest, TheSwitchFlipsThePlaceAfterEachFrameThatEndsPastItsPeriod) {
    GameObject* place = Place("Blinker", {0, 0, 10});
    auto* toggle = place->AddComponent<ToggleLocationMarker>();
    toggle->LocationScript = place->GetComponent<Location>();
    Location* location = place->GetComponent<Location>();
    std::vector<double> flips;
    bool was = location->enabled();
    for (int i = 0; i < 64 * 8; ++i) {
        Frames(1);
        if (location->enabled() != was) {
            flips.push_back(engine::Time::time);
            was = location->enabled();
        }
    }
    // 2.5 s is 160 frames: the switch comes on the 161st, then every 161 frames.
    ASSERT_EQ(flips.size(), 3u);
    EXPECT_NEAR(flips[0], 161 * kFrame, 1e-6);
    EXPECT_NEAR(flips[1] - flips[0], 161 * kFrame, 1e-6);
    EXPECT_NEAR(flips[2] - flips[1], 161 * kFrame, 1e-6);
}

}  // namespace
}  // namespace markers_test
