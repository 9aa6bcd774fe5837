// Shared set-up for the survival tests: an engine with physics, navigation, ground,
// player rig, a survival controller on its own object with an audio source,
// plain test templates for the soldier (hit points only), the dog and the two
// pickups, spawn and drop points, the wave message panel and the countdown.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fps/character_damage.h"
#include "game/enemies/enemy_dog_ai.h"
#include "game/level/timer_controller.h"
#include "game/survival/survival_mode_controller.h"

#include <cmath>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_state.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "fps/fps_player.h"
#include "fps/hooks.h"
#include "fps/player_rig_template.h"
#include "game/state/constants.h"

namespace survival_test {

using engine::GameObject;
using engine::Vector3;

/// Exact in binary, so that waits of whole and half seconds land on frame boundaries.
inline constexpr float kFrame = 1.0f / 64.0f;

class SurvivalFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        fps::Hooks::Reset();
        _Constants::ResetSessionState();
        engine::Random::InitState(7);
        engine::Screen::Reset();
        engine::InputQueue::Clear();
        engine::InputState::Get().Reset();
        Ground();
        rig = SpawnPlayer({0, 0, 0});
        timer = GameObject::Create("Timer")->AddComponent<TimerController>();
        GameObject* timerPanel = GameObject::Create("TimerPanel");
        timer->TimerObject = timerPanel;
        timer->TimerText =
            GameObject::CreateWith<engine::RectTransform>("TimerText", &timerPanel->transform())
                ->AddComponent<engine::Text>();
        GameObject* panel = GameObject::Create("WavePanel");
        waveText = GameObject::CreateWith<engine::RectTransform>("WaveText", &panel->transform())
                       ->AddComponent<engine::Text>();
        panel->SetActive(false);
        wavePanel = panel;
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
    engine::NavSystem& nav = engine.GetOrAddSystem<engine::NavSystem>();

    /// Flat ground, its top at y = 0.
    GameObject* Ground(float size = 400) {
        GameObject* g = GameObject::Create("Ground");
        g->transform().SetPosition({0, -0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->SetSize({size, 1, size});
        return g;
    }
    /// The player rig standing at `feet` (HUD-only input, no models), facing +Z.
    fps::PlayerRig SpawnPlayer(const Vector3& feet) {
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
    void Run(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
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

    /// A controller with `soldiers` and `dogs` per wave (the same for every wave unless given per wave).
    SurvivalModeController* Controller(std::vector<int> soldiers, std::vector<int> dogs, int spawnPoints = 8,
                                       int dropPoints = 4) {
        GameObject* g = GameObject::Create("SurvivalMode");
        source = g->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        auto* c = g->AddComponent<SurvivalModeController>();
        c->PlayerTransform = &rig.body->transform();
        GameObject* start = GameObject::Create("PlayerPosition");
        start->transform().SetPositionAndRotation({5, 0, 7}, engine::math::Euler(0, 90, 0));
        c->PlayerPosition = &start->transform();
        std::vector<Vector3> spawns, drops;
        for (int i = 0; i < spawnPoints; ++i) spawns.push_back({30.0f + i * 3.0f, 0, 30});
        for (int i = 0; i < dropPoints; ++i) drops.push_back({-10.0f - i * 2.0f, 0, 0});
        c->EnemySpawnPoints = Points("EnemySpawnPoints", spawns);
        c->PickupDropPoints = Points("PickupDropPoints", drops);
        c->NPC_Enemy = Named("Soldier", [] {
            GameObject* s = GameObject::Create("Soldier");
            s->AddComponent<fps::CharacterDamage>()->hitPoints = 100;
            return s;
        });
        c->DogEnemyAI = Named("Dog", [] {
            GameObject* d = GameObject::Create("Dog");
            d->AddComponent<EnemyDogAI>()->Health = 50;
            return d;
        });
        c->HealthPickup = Named("Health", [] { return GameObject::Create("Health"); });
        c->AmmoPickup = Named("Ammo", [] { return GameObject::Create("Ammo"); });
        c->EnemySpawningCount = std::move(soldiers);
        c->DogEnemySpawnPoints = std::move(dogs);
        c->WaveText = waveText;
        c->KillsText =
            GameObject::CreateWith<engine::RectTransform>("KillsText")->AddComponent<engine::Text>();
        c->PackageInbound = Tone("PackageInbound");
        c->HostileInbound = Tone("HostileInbound");
        c->WaveCompleted = Tone("WaveCompleted");
        controller = c;
        return c;
    }
    static engine::Template Named(const std::string& name, std::function<GameObject*()> build) {
        return engine::Template(name, std::move(build));
    }
    static engine::AudioClipHandle Tone(const std::string& name) {
        return engine::Synth::ToClip(name, engine::Synth::Tone(engine::Waveform::Sine, 440, 440, 2.0f));
    }
    static std::vector<int> Every(int n) { return std::vector<int>(SurvivalModeController::kWaves, n); }

    /// Kills every living soldier and dog of the scene, one by one, through their damage entries.
    int KillAll() {
        int killed = 0;
        for (fps::CharacterDamage* s : GameObject::FindObjectsOfType<fps::CharacterDamage>())
            if (!s->dead) {
                s->ApplyDamage(1000);
                ++killed;
            }
        for (EnemyDogAI* d : GameObject::FindObjectsOfType<EnemyDogAI>())
            if (!d->isDead) {
                d->ApplyDamage(1000);
                ++killed;
            }
        return killed;
    }
    int Alive() {
        int n = 0;
        for (fps::CharacterDamage* s : GameObject::FindObjectsOfType<fps::CharacterDamage>()) n += !s->dead;
        for (EnemyDogAI* d : GameObject::FindObjectsOfType<EnemyDogAI>()) n += !d->isDead;
        return n;
    }
    /// A line a test expects (checked there): the teardown lets it pass.
    void ExpectLogged(const std::string& text) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, text)) << "no warning: " << text;
        expectedLines.push_back(text);
    }
    bool Forgiven(const std::string& text) const {
        for (const char* known : {"no survival screen", "ADS", "ad manager", "AdsManager"})
            if (text.find(known) != std::string::npos) return true;
        for (const std::string& expected : expectedLines)
            if (text.find(expected) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> expectedLines;

    /// Drops the lines the waves' own tests expect in scenes without the survival screen
    /// (or its ad manager), so that the teardown's check sees only the unexpected ones.
    void ForgiveMissingScreen() {
        std::vector<engine::LogLine> rest;
        for (const engine::LogLine& line : log.Lines())
            if (!Forgiven(line.text)) rest.push_back(line);
        log.Clear();
        for (const engine::LogLine& line : rest)
            if (line.level != engine::LogLevel::Info) ADD_FAILURE() << "logged: " << line.text;
    }

    fps::PlayerRig rig;
    TimerController* timer = nullptr;
    engine::Text* waveText = nullptr;
    engine::Ref<GameObject> wavePanel;
    engine::AudioSource* source = nullptr;
    SurvivalModeController* controller = nullptr;
};

}  // namespace survival_test
