// The survival run of "SurvivalMode": once the opening cut scene hands over,
// the player is placed on the map and fights 21 waves of soldiers and attack
// dogs. Each wave starts with a 20-second countdown (pickups may drop), then
// its enemies appear at random spawn points; when every one of them has been
// reported dead the completed message shows and the next wave's countdown
// begins. After the last wave the survival screen's complete dialog shows; the
// player's death shows its failed dialog 5 seconds later.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "fps/hook_connection.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class SurvivalModeController : public engine::Behaviour {
  public:
    static constexpr int kWaves = 21;
    static constexpr float kCountdownSeconds = 20;
    static constexpr float kMessageSeconds = 3;
    static constexpr float kFailedDialogDelay = 5;  ///< seconds from the player's death to the failed dialog
    static constexpr const char* kHostilesMessage = "Hostiles In Bound...!";
    static constexpr const char* kSurvivalMode = "Survival";  ///< the value of "Mode" for survival play

    // Designer-set.
    engine::Ref<engine::Transform> PlayerTransform;   ///< the player's body; its parent is the player's root
    engine::Ref<engine::Transform> PlayerPosition;    ///< where the waves begin
    engine::Ref<engine::Transform> EnemySpawnPoints;  ///< each child one spawn point
    engine::Ref<engine::Transform> PickupDropPoints;  ///< each child one drop point
    engine::Template DogEnemyAI;
    engine::Template NPC_Enemy;
    engine::Template HealthPickup;
    engine::Template AmmoPickup;
    std::vector<int> EnemySpawningCount;   ///< soldiers per wave, waves 0 to 20
    std::vector<int> DogEnemySpawnPoints;  ///< dogs per wave (a count), waves 0 to 20

    // Runtime.
    int totalEnemies = 0;  ///< deaths still needed to finish the current wave
    int totalDogs = 0;
    int waveNo = 0;

    // Designer-set.
    engine::Ref<engine::Text> WaveText;  ///< its parent is the wave message panel
    // Runtime.
    static engine::Ref<SurvivalModeController> instance;
    engine::Ref<engine::AudioSource> thisSource;
    // Designer-set, optional.
    engine::AudioClipHandle HostileInbound;
    engine::AudioClipHandle PackageInbound;
    engine::AudioClipHandle WaveCompleted;

    // Designer-set, optional: the HUD's wave read-outs.
    engine::Ref<engine::Text> KillsText;  ///< "killed/of" in the current wave, never below 0 left
    engine::Ref<engine::Text> WaveLabel;  ///< "WAVE 3"
    // Runtime.
    bool handedOver = false;  ///< the player has been placed and the waves have begun
    bool runOver = false;     ///< the last wave is done or the player died

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// The cut scene's end: places the player and starts wave 0 (once; a later call is ignored).
    void SetPlayer();
    /// The skip button: what SetPlayer does, then the cut scene and its character go.
    void SkipCutScene();
    /// One wave enemy died. A report once the wave's count is used up, or once the run is over
    /// (the player dead), is ignored.
    void KillsUpdate();
    /// Prepares wave `waveNo`, or ends the run past the last one.
    void WaveSetting();
    /// Drops one copy of `objectToPickup` at a random drop point.
    void SpawnPickUp(const engine::Template& objectToPickup);
    engine::Sequence SpawnEnemies(int count, int dogs, float time);
    engine::Sequence ShowWaveMessage(std::string message);

    /// The enemies the current wave has made so far (soldiers and dogs).
    int spawnedThisWave() const { return spawned_; }

  private:
    engine::Sequence FailedAfterDeath();
    void ReportWaveDeath(int wave);
    int WaveEntry(const std::vector<int>& table, int wave, const char* tableName) const;
    void SpawnOne(const engine::Template& enemy);
    void ShowProgress();
    void PlayOnce(const engine::AudioClipHandle& clip);

    fps::HookConnection playerDied_;
    fps::HookConnection sight_;
    int waveTarget_ = 0;  // soldiers plus dogs of the current wave
    int spawned_ = 0;
};
