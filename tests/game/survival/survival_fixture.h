// Shared set-up for the survival tests: an engine with physics, navigation, ground,
// player rig, a survival controller on its own object with an audio source,
// plain test templates for the soldier (hit points only), the dog and the two
// pickups, spawn and drop points, the wave message panel and the countdown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/nav/nav_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fps/character_damage.h"
#include "game/enemies/enemy_dog_ai.h"
#include "game/level/timer_controller.h"
#include "game/survival/survival_mode_controller.h"
#include "tests/game/game_fixture.h"

namespace survival_test {

using engine::GameObject;
using engine::Vector3;
using game_test::kFrame;

class SurvivalFixture : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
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

    engine::NavSystem& nav = engine.GetOrAddSystem<engine::NavSystem>();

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
