// Shared set-up for the player package's tests: an engine with physics and
// navigation, a walled yard to stand in, the player rig and soldiers made from
// the package's templates, and a clean slate of hooks for every test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_state.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "fps/camera_control.h"
#include "fps/fps_layers.h"
#include "fps/fps_player.h"
#include "fps/hooks.h"
#include "fps/horizontal_bob.h"
#include "fps/input_control.h"
#include "fps/mouse_look.h"
#include "fps/player_rig_template.h"
#include "fps/soldier_template.h"
#include "fps/weapon_def.h"

namespace fps::testing {

using engine::GameObject;
using engine::Vector3;

/// A gun that hits exactly where it aims and does not kick (tests aim it by hand).
inline WeaponDef SteadyGun(std::string name = "TestRifle") {
    WeaponDef d;
    d.name = std::move(name);
    d.damage = 20;
    d.fireRate = 0.01f;
    d.spreadUnzoomed = d.spreadZoomed = 0;
    d.recoil = d.recoilSide = 0;
    d.bulletsPerClip = 100;
    d.ammo = 100;
    d.hitForce = 0;
    return d;
}

class FpsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        Hooks::Reset();
        engine::Random::InitState(7);
        engine::InputQueue::Clear();
        engine::InputState::Get().Reset();
    }
    void TearDown() override {
        for (const engine::LogLine& line : log.Lines())
            if (line.level != engine::LogLevel::Info) ADD_FAILURE() << "logged: " << line.text;
        Hooks::Reset();
        engine::Log::SetStderr(true);
    }

    engine::LogCapture log;  // before the engine: its teardown still logs
    engine::Engine engine;
    engine::PhysicsSystem& physics = engine.GetOrAddSystem<engine::PhysicsSystem>();
    engine::NavSystem& nav = engine.GetOrAddSystem<engine::NavSystem>();

    /// A static box of full size `size` centred on `center`.
    GameObject* Block(const std::string& name, const Vector3& center, const Vector3& size) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(center);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        return g;
    }
    /// Flat ground, its top at y = 0.
    GameObject* Ground(float size = 80) { return Block("Ground", {0, -0.5f, 0}, {size, 1, size}); }

    /// Bakes the navigation mesh from the static colliders made so far and makes it active.
    void BakeNav() {
        engine::NavMeshSource src = engine::NavMeshSource::FromScene();
        auto data = engine::NavMeshBuilder::Bake(src);
        ASSERT_TRUE(data) << "the test level should bake";
        nav.SetActive(data);
    }

    /// The player rig at `feet`, facing `yaw` degrees, with HUD-only input and no models.
    PlayerRig SpawnPlayer(const Vector3& feet, float yaw, PlayerRigDef def = Quiet()) {
        GameObject* root = engine::Instantiate(PlayerRigTemplate(def), feet, engine::math::Euler(0, yaw, 0));
        PlayerRig rig = PlayerRig::Of(root);
        rig.look->SetFacing(yaw, 0);
        return rig;
    }
    static PlayerRigDef Quiet() {
        PlayerRigDef def;
        def.readDevices = false;
        def.models = false;
        return def;
    }
    static PlayerRigDef WithGuns(std::vector<WeaponDef> guns, int first = 0) {
        PlayerRigDef def = Quiet();
        def.weapons = std::move(guns);
        def.firstWeapon = first;
        def.ownAllWeapons = true;
        return def;
    }

    GameObject* SpawnSoldier(const Vector3& feet, float yaw, SoldierDef def = {}) {
        def.models = false;
        return engine::Instantiate(SoldierTemplate(def), feet, engine::math::Euler(0, yaw, 0));
    }

    void Run(float seconds, float dt = 1.0f / 60.0f) {
        engine.RunFrames(static_cast<int>(std::lround(seconds / dt)), dt);
    }
};

}  // namespace fps::testing
