// Shared set-up for the props' tests: an engine with physics, a clean log
// (anything above information fails the test), fresh preferences and input,
// frames of an exact binary length, and the player rig of the package.
#pragma once

#include <string>

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/prefs/prefs.h"
#include "tests/game/game_fixture.h"

namespace props_test {

using engine::GameObject;
using engine::Vector3;
using game_test::kFrame;

class PropsFixture : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Prefs::SetStore(nullptr);
        engine::Time::timeScale = 1;
    }
    void TearDown() override {
        engine::Time::timeScale = 1;
        GameFixture::TearDown();
    }

    engine::InputSystem& input = engine.GetOrAddSystem<engine::InputSystem>();

    /// Lines of the log that contain `text`.
    int LogLinesWith(const std::string& text) const {
        int n = 0;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace props_test
