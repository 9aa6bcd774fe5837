// The waves: placing the player, each wave's countdown, pickups and spawn, the
// death reports that finish a wave, the wave messages, and the end of the run.
#include "game/survival/survival_mode_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "fps/character_damage.h"
#include "fps/hooks.h"
#include "game/enemies/enemy_dog_ai.h"
#include "game/level/timer_controller.h"
#include "game/state/pref_keys.h"
#include "game/survival/cut_scene_setting.h"
#include "game/survival/survival_screens.h"
#include "game/survival/wave_hunter.h"

using engine::Log;

engine::Ref<SurvivalModeController> SurvivalModeController::instance;

namespace {

// A uniform child of `parent`, or null (logged) when it has none.
engine::Transform* RandomChild(engine::Transform* parent, const char* what) {
    if (!parent || parent->childCount() == 0) {
        Log::Error("SURVIVAL: no {} to use", what);
        return nullptr;
    }
    return parent->GetChild(engine::Random::Range(0, parent->childCount()));
}

}  // namespace

void SurvivalModeController::OnEnable() {
    instance = this;
    thisSource = gameObject().GetComponent<engine::AudioSource>();
    engine::Ref<SurvivalModeController> self = this;
    playerDied_ = fps::Hooks::playerDied.Connect([self](fps::FPSPlayer&) {
        SurvivalModeController* c = self.get();
        if (!c || c->runOver) return;
        c->runOver = true;
        c->StartSequence(c->FailedAfterDeath());
    });
    // The hint goes each time the crosshair comes back to its ordinary form (out of
    // the scope, the reload done) while the player's mode is survival.
    sight_ = fps::Hooks::sight.Connect([](fps::FPSPlayer&, bool ordinary, bool changed) {
        if (!ordinary || !changed) return;
        if (engine::Prefs::GetString(pref_keys::Mode.name, pref_keys::Mode.defaultValue) != kSurvivalMode)
            return;
        SurvivalScreens::HideHint();
    });
}

void SurvivalModeController::OnDisable() {
    playerDied_.Disconnect();
    sight_.Disconnect();
}

void SurvivalModeController::Start() {
    engine::Time::timeScale = 1;
    engine::Ref<SurvivalModeController> self = this;
    SurvivalScreens::SetSkip([self] {
        if (SurvivalModeController* c = self.get()) c->SkipCutScene();
    });
}

void SurvivalModeController::SetPlayer() {
    // The hand-over happens once: a second entry into the ground volume, or a skip
    // after the landing, must not move the player back nor spawn the wave again.
    if (handedOver) {
        Log::Info("SURVIVAL: the player is already on the map; the hand-over is not repeated");
        return;
    }
    handedOver = true;
    engine::Transform* body = PlayerTransform.get();
    if (!body) {
        Log::Error("SURVIVAL: PlayerTransform is not set; the waves start without placing the player");
    } else {
        if (engine::Transform* root = body->parent()) root->gameObject().SetActive(true);
        if (engine::Transform* at = PlayerPosition.get()) {
            body->SetPosition(at->position());
            body->SetRotation(at->rotation());
        } else {
            Log::Error("SURVIVAL: PlayerPosition is not set; the player stays where it is");
        }
    }
    WaveSetting();
}

void SurvivalModeController::SkipCutScene() {
    SetPlayer();
    if (CutSceneSetting* cut = CutSceneSetting::instance.get()) {
        cut->released = true;
        cut->handedOver = true;
        if (!cut->PlayerCharacter.empty())
            if (engine::GameObject* character = cut->PlayerCharacter.front().get())
                character->SetActive(false);
        cut->gameObject().SetActive(false);
    }
    SurvivalScreens::ShowGameplayButtons();
    SurvivalScreens::HideSkipButton();
}

int SurvivalModeController::WaveEntry(const std::vector<int>& table, int wave, const char* tableName) const {
    if (wave < 0 || wave >= static_cast<int>(table.size())) {
        Log::Error("SURVIVAL: {} has no entry for wave {} (it holds {})", tableName, wave, table.size());
        return 0;
    }
    return std::max(0, table[static_cast<size_t>(wave)]);
}

void SurvivalModeController::WaveSetting() {
    const int w = waveNo;
    if (w >= kWaves) {
        runOver = true;
        SurvivalScreens::ShowLevelComplete();
        return;
    }
    const int soldiers = WaveEntry(EnemySpawningCount, w, "EnemySpawningCount");
    totalDogs = WaveEntry(DogEnemySpawnPoints, w, "DogEnemySpawnPoints");
    if (TimerController* timer = TimerController::instance.get()) {
        timer->time = kCountdownSeconds;
        timer->isTime = true;
    }
    switch (w % 3) {
        case 0:
            SpawnPickUp(HealthPickup);
            SpawnPickUp(AmmoPickup);
            break;
        case 2:
            SpawnPickUp(HealthPickup);
            break;
        default:
            break;
    }
    spawned_ = 0;
    StartSequence(SpawnEnemies(soldiers, totalDogs, kCountdownSeconds));
    totalEnemies = soldiers + totalDogs;
    waveTarget_ = totalEnemies;
    if (totalEnemies < 1) Log::Error("SURVIVAL: wave {} has no enemy and can never be completed", w + 1);
    ShowProgress();
}

void SurvivalModeController::PlayOnce(const engine::AudioClipHandle& clip) {
    if (!clip) return;
    if (engine::AudioSource* source = thisSource.get()) source->PlayOneShot(clip);
}

void SurvivalModeController::SpawnPickUp(const engine::Template& objectToPickup) {
    PlayOnce(PackageInbound);
    engine::Transform* at = RandomChild(PickupDropPoints.get(), "pickup drop point");
    if (!at) return;
    engine::Instantiate(objectToPickup, at->position(), at->rotation());
}

engine::Sequence SurvivalModeController::SpawnEnemies(int count, int dogs, float time) {
    co_await engine::WaitForSeconds(time);
    PlayOnce(HostileInbound);
    StartSequence(ShowWaveMessage(kHostilesMessage));
    for (int i = 0; i < count; ++i) SpawnOne(NPC_Enemy);
    for (int i = 0; i < dogs; ++i) SpawnOne(DogEnemyAI);
}

void SurvivalModeController::SpawnOne(const engine::Template& enemy) {
    engine::Transform* at = RandomChild(EnemySpawnPoints.get(), "enemy spawn point");
    if (!at) return;
    engine::GameObject* made = engine::Instantiate(enemy, at->position(), at->rotation());
    if (!made) return;
    ++spawned_;
    // Each wave enemy reports its death once: the soldier's body and the dog each
    // run their death wiring a single time.
    engine::Ref<SurvivalModeController> self = this;
    const int wave = waveNo;
    auto report = [self, wave] {
        if (SurvivalModeController* c = self.get()) c->ReportWaveDeath(wave);
    };
    if (auto* body = made->GetComponentInChildren<fps::CharacterDamage>(true)) {
        if (!body->GetComponent<WaveHunter>()) body->gameObject().AddComponent<WaveHunter>();
        auto earlier = std::move(body->onDeath);
        body->onDeath = [earlier, report](fps::CharacterDamage& d) {
            if (earlier) earlier(d);
            report();
        };
    } else if (auto* dog = made->GetComponentInChildren<EnemyDogAI>(true)) {
        auto earlier = std::move(dog->onDeath);
        dog->onDeath = [earlier, report] {
            if (earlier) earlier();
            report();
        };
    } else {
        Log::Error("SURVIVAL: the wave enemy '{}' has no death to report; its wave cannot be completed",
                   made->name);
    }
}

void SurvivalModeController::ReportWaveDeath(int wave) {
    // An enemy left over from a wave already done does not count toward the next.
    if (wave != waveNo) {
        Log::Warning("SURVIVAL: an enemy of wave {} died during wave {}; it is not counted", wave + 1,
                     waveNo + 1);
        return;
    }
    KillsUpdate();
}

void SurvivalModeController::KillsUpdate() {
    // A report with the count already used up (a stray death after the wave was
    // done) neither completes a wave nor takes the count below 0.
    if (totalEnemies <= 0) {
        Log::Warning("SURVIVAL: a death was reported with no enemy of wave {} left; it is not counted",
                     std::min(waveNo + 1, kWaves));
        return;
    }
    // The run's end stands: a kill after the player's death (a bullet still in the air,
    // a dog in the fire) neither finishes the wave nor starts the next behind the dialog.
    if (runOver) {
        Log::Warning("SURVIVAL: the run is over; the death of an enemy of wave {} is not counted",
                     waveNo + 1);
        return;
    }
    const int before = totalEnemies;
    totalEnemies -= 1;
    ShowProgress();
    if (before != 1) return;
    waveNo += 1;
    StartSequence(ShowWaveMessage(fmt::format("Wave # {}  Completed...!", waveNo)));
    PlayOnce(WaveCompleted);
    WaveSetting();
}

engine::Sequence SurvivalModeController::ShowWaveMessage(std::string message) {
    engine::Text* text = WaveText.get();
    engine::Transform* panelTransform = text ? text->transform().parent() : nullptr;
    engine::Ref<engine::GameObject> panel = panelTransform ? &panelTransform->gameObject() : nullptr;
    if (engine::GameObject* p = panel.get()) {
        p->SetActive(false);
        p->SetActive(true);
    }
    if (text) text->text = message;
    co_await engine::WaitForSeconds(kMessageSeconds);
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

void SurvivalModeController::ShowProgress() {
    const int left = std::max(0, totalEnemies);
    if (engine::Text* t = KillsText.get()) t->text = fmt::format("{}/{}", waveTarget_ - left, waveTarget_);
    if (engine::Text* t = WaveLabel.get()) t->text = fmt::format("WAVE {}", std::min(waveNo + 1, kWaves));
}

engine::Sequence SurvivalModeController::FailedAfterDeath() {
    co_await engine::WaitForSeconds(kFailedDialogDelay);
    SurvivalScreens::ShowLevelFailed();
}
