// The dialog layer of a level of the first front end, on the scene object
// "UIManagers": the objective dialog that freezes the level until OK, the gun
// warning, pause and resume, the failed, time-up, rating and completed dialogs
// with the reward and unlock, mute and unmute, the kill display, the animal
// alert and the head-shot effect, and the ways out of the level.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/image_store.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The level dialogs. Subscribes to the level's bus actions while enabled
/// (_GameUIController's buttons and the level's rules publish them).
class _GameUIManager : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::AudioSource> audioSurce;  ///< plays the click of the dialog buttons
    engine::AudioClipHandle buttonSound;          ///< the click
    engine::Ref<engine::GameObject> GamePausedDialogue;
    engine::Ref<engine::GameObject> GameFailedDialogue;
    engine::Ref<engine::GameObject> GameCompletedDialogue;
    engine::Ref<engine::GameObject> GunWarningPanel;  ///< the level needs a sniper rifle the player lacks
    engine::Ref<engine::Text> cashText;               ///< the kill display: "3/8"
    engine::Ref<engine::Text> totalTargetAmountText;  ///< the kill target alone
    engine::Ref<engine::GameObject> objectiveDialogue;
    engine::Ref<engine::GameObject> timeUpDialogue;         ///< shown instead of the failed dialog at time-up
    engine::Ref<engine::GameObject> alertMessageShoeImage;  ///< the animal alert
    engine::Ref<engine::GameObject> RateUsDialogue;
    std::vector<engine::Ref<engine::GameObject>> CrossPromoBtns;  ///< one is shown on the outcome dialogs
    engine::Template HeadShotEffectObj;
    engine::Ref<engine::Image> GunWarningImage;     ///< the rifle picture on the gun warning
    std::vector<engine::Sprite> WarningGunSprites;  ///< index = level − 5 (levels 5 to 10)
    engine::AudioClipHandle LevelCompleteClip;
    engine::AudioClipHandle LevelFailClip;
    engine::AudioClipHandle ContractAssignClip;  ///< the level-start jingle

    // Runtime.
    /// Every audio source of the scene, as found by the latest mute or unmute.
    std::vector<engine::Ref<engine::AudioSource>> allAudioSources;
    /// The manager of the loaded level; set when enabled, null once it is destroyed.
    static engine::Ref<_GameUIManager> instance;
    /// The audio source on this manager's own object (taken when enabled): plays the jingles.
    engine::Ref<engine::AudioSource> thisSource;

    /// How long the objective dialog lets the level run before it stops game time.
    static constexpr float kObjectiveFreezeDelay = 1.5f;
    static constexpr float kFailedDelay = 1.0f;     ///< game seconds before the failed dialog
    static constexpr float kCompletedDelay = 0.2f;  ///< game seconds before the completed dialog
    static constexpr float kAlertSeconds = 4.0f;
    static constexpr float kHeadShotEffectSeconds = 2.0f;
    /// Completed levels that bring up the rating dialog at the next completion.
    static constexpr int kRatingPromptCount = 2;

    /// Becomes `instance`, takes `thisSource`, subscribes to the bus.
    void OnEnable() override;
    /// The level start: objective dialog, pending StopTime, sound, gun warning, jingle.
    void Start() override;
    /// The kill display.
    void Update() override;
    /// Unsubscribes, in the order OnEnable subscribed.
    void OnDisable() override;

    /// Stops game time (the objective dialog's freeze).
    void StopTime();

    // Bus handlers.
    /// The pause button: the pause dialog, then an interstitial.
    void GamePaused();
    /// Starts a failed sequence; every call starts its own, unless the level was already
    /// completed. Also called directly by the lava volume.
    void GameFailed();
    /// Completes the level, unless it already failed or completed: a level ends once.
    void GameCompleted();
    void Resume();
    void Restart();
    void Next();
    void Home();
    /// The objective dialog's OK.
    void OK();
    /// The rating dialog's rate button.
    void RateUs();
    void AlertMessgaeShow();

    /// The pause dialog without an ad (the window lost focus: nobody pressed pause).
    void PauseWithoutAd();

    // Handlers bound directly to widgets.
    void WarningOK();
    /// The rating dialog's not-now button.
    void NoRate();
    /// A cross-promotion button: opens `url` in the browser or store.
    void OpenLink(std::string url);
    /// The head-shot effect (also the kill rule's, through `instance`).
    void HeadShot();

    /// Finds every audio source of the scene into `allAudioSources` and mutes each.
    void MuteAll();
    /// Finds every audio source, switches on the listener of "Main Camera" and unmutes each.
    void UnmuteAll();

  private:
    /// How this level ended; the first outcome raised stands for the rest of it.
    enum class Outcome { None, Failed, Completed };
    Outcome outcome_ = Outcome::None;
    bool completedSequenceStarted_ = false;  // the reward is paid by one sequence only

    engine::Sequence FailedSequence();
    /// `answeredRatingPrompt`: the rating dialog led here, so this completion closes the rating cycle.
    engine::Sequence CompletedSequence(bool answeredRatingPrompt);
    engine::Sequence AlertSequence();
    engine::Sequence HeadShotSequence();

    void ShowGunWarning();
    void StartCompletedSequence(bool answeredRatingPrompt);
    void PayRewardAndUnlock();
    void ShowOneCrossPromo();
    void PlayClick();
    void PlayOnThisSource(const engine::AudioClipHandle& clip, bool unmuteFirst);
};
