// The set-up the game packages' tests share: an engine with physics, a clean
// log (anything above information fails the test), a clean slate of hooks,
// session statics, randomness, screen and input, frames of an exact binary
// length, flat ground, the player rig of the player package standing still,
// and helpers to lay out points and find objects by name. Each package's
// fixture adds what its own tests need on top.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_state.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "fps/fps_player.h"
#include "fps/hooks.h"
#include "fps/player_rig_template.h"
#include "game/state/constants.h"

namespace game_test {

using engine::GameObject;
using engine::Vector3;

/// Exact in binary, so that waits of whole and half seconds land on frame boundaries.
inline constexpr float kFrame = 1.0f / 64.0f;

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        fps::Hooks::Reset();
        _Constants::ResetSessionState();
        engine::Random::InitState(7);
        engine::Screen::Reset();
        engine::InputQueue::Clear();
        engine::InputState::Get().Reset();
    }
    void TearDown() override {
        // Tests that expect a warning or error check it and clear the capture; anything else is a fault.
        for (const engine::LogLine& line : log.Lines())
            if (line.level != engine::LogLevel::Info) ADD_FAILURE() << "logged: " << line.text;
        fps::Hooks::Reset();
        engine::Log::SetStderr(true);
    }

    engine::LogCapture log;  // before the engine: its teardown still logs
    engine::Engine engine;
    engine::PhysicsSystem& physics = engine.GetOrAddSystem<engine::PhysicsSystem>();

    void Frames(int n, float dt = kFrame) { engine.RunFrames(n, dt); }
    void Run(float seconds, float dt = kFrame) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }

    /// A static box of full size `size` centred on `center`.
    GameObject* Block(const std::string& name, const Vector3& center, const Vector3& size) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(center);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        return g;
    }
    /// Flat ground, its top at y = 0.
    GameObject* Ground(float size = 400) { return Block("Ground", {0, -0.5f, 0}, {size, 1, size}); }

    /// The player rig standing at `feet` (HUD-only input, no models, no sounds), facing +Z.
    fps::PlayerRig SpawnPlayer(const Vector3& feet = {0, 0, 0}) {
        fps::PlayerRigDef def;
        def.readDevices = false;
        def.models = false;
        def.sounds = false;
        GameObject* root = engine::Instantiate(fps::PlayerRigTemplate(def), feet, engine::math::kIdentity);
        return fps::PlayerRig::Of(root);
    }

    /// A parent named `name` with one child per point, in order.
    engine::Transform* Points(const std::string& name, const std::vector<Vector3>& points) {
        GameObject* parent = GameObject::Create(name);
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* p = GameObject::Create(name + std::to_string(i), &parent->transform());
            p->transform().SetPosition(points[i]);
        }
        return &parent->transform();
    }

    /// Objects with this exact name that still exist (a pending destroy still counts).
    static int CountNamed(const std::string& name) {
        int n = 0;
        GameObject::ForEachLoadedObject([&](GameObject& g) {
            if (g.name == name) ++n;
        });
        return n;
    }
    static GameObject* FindNamed(const std::string& name) {
        GameObject* found = nullptr;
        GameObject::ForEachLoadedObject([&](GameObject& g) {
            if (!found && g.name == name) found = &g;
        });
        return found;
    }
};

}  // namespace game_test
