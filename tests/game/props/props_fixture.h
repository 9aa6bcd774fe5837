// Shared set-up for the props' tests: an engine with physics, a clean log
// (anything above information fails the test), fresh preferences and input,
// frames of an exact binary length, and the player rig of the package.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "fps/hooks.h"
#include "fps/player_rig_template.h"
#include "game/state/constants.h"

namespace props_test {

using engine::GameObject;
using engine::Vector3;

/// Exact in binary, so that waits of whole and half seconds land on frame boundaries.
inline constexpr float kFrame = 1.0f / 64.0f;

class PropsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        fps::Hooks::Reset();
        _Constants::ResetSessionState();
        engine::Random::InitState(7);
        engine::Screen::Reset();
        engine::InputQueue::Clear();
        engine::InputState::Get().Reset();
        engine::Prefs::SetStore(nullptr);
        engine::Time::timeScale = 1;
    }
    void TearDown() override {
        for (const engine::LogLine& line : log.Lines())
            if (line.level != engine::LogLevel::Info) ADD_FAILURE() << "logged: " << line.text;
        fps::Hooks::Reset();
        engine::Time::timeScale = 1;
        engine::Log::SetStderr(true);
    }

    engine::LogCapture log;  // before the engine: its teardown still logs
    engine::Engine engine;
    engine::PhysicsSystem& physics = engine.GetOrAddSystem<engine::PhysicsSystem>();
    engine::InputSystem& input = engine.GetOrAddSystem<engine::InputSystem>();

    void Frames(int n, float dt = kFrame) { engine.RunFrames(n, dt); }
    void Run(float seconds, float dt = kFrame) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }

    /// The player rig standing at `feet` (HUD-only input, no models, no sounds), facing +Z.
    fps::PlayerRig SpawnPlayer(const Vector3& feet = {0, 0, 0}) {
        fps::PlayerRigDef def;
        def.readDevices = false;
        def.models = false;
        def.sounds = false;
        GameObject* root = engine::Instantiate(fps::PlayerRigTemplate(def), feet, engine::math::kIdentity);
        return fps::PlayerRig::Of(root);
    }
    /// Lines of the log that contain `text`.
    int LogLinesWith(const std::string& text) const {
        int n = 0;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace props_test
