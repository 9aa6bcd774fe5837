// Averaging the frame rate and writing it into the place's first line.
#include "game/markers/marker_fps.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/markers/location.h"

namespace markers {

// Gathers one rate sample per frame while timeleft counts down, then writes the mean to the
// place's line, colours its own text by it and starts the next window.
void MarkerFPS::Start() {
    timeleft = updateInterval;
}

void MarkerFPS::Update() {
    const float dt = engine::Time::deltaTime;
    timeleft -= dt;
    // Half speed with a delta of 0.01 gives 0.5 / 0.01 = 50. The test keeps a zero delta out of
    // the division.
    if (dt > 0) accum += engine::Time::timeScale / dt;
    ++frames;
    if (timeleft > 0) return;
    const float rate = frames > 0 ? accum / static_cast<float>(frames) : 0;
    if (Location* place = LocationScript.get()) place->Display_1_Text = fmt::format("{:.2f} FPS", rate);
    if (auto* text = GetComponent<engine::Text>())
        text->color = rate < 10   ? engine::Color{1, 0, 0, 1}
                      : rate < 30 ? engine::Color{1, 0.92f, 0.016f, 1}
                                  : engine::Color{0, 1, 0, 1};
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

}  // namespace markers
