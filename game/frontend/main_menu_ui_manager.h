// The first front end's main menu: the splash once per run, the menu music
// and its sound toggle, play (on to the gun shop), rate, more games, the
// cross-promotion buttons, and the exit prompt that the back key also opens.
// MainMenuUIController's buttons reach it through the event bus; the sound
// toggle, the exit button and the cross-promotion buttons call it directly.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/toggle.h"

class ApplicationManager;

class MainMenuUIManager : public engine::Behaviour {
  public:
    /// Game seconds the splash stays up.
    static constexpr float kSplashSeconds = 3.0f;

    // Designer-set.
    engine::Ref<ApplicationManager>
        applicationManager;                         ///< quits on the exit prompt's yes; unset: quits itself
    engine::Ref<engine::GameObject> _exitDialogue;  ///< the exit prompt with yes and no; may be unset
    engine::Ref<engine::GameObject> splash;         ///< the splash picture covering the menu; starts hidden
    engine::AudioClipHandle buttonSound;            ///< the click

    /// The audio source on this object (found at start): the menu music, and the click.
    engine::Ref<engine::AudioSource> audioSource;

    // Designer-set.
    engine::Ref<engine::Toggle> SoundToggle;  ///< on means sound off
    /// One of these, chosen at random, is shown each time the menu is enabled; the
    /// others keep the state the scene gives them.
    std::vector<engine::Ref<engine::GameObject>> CrossPromoButtons;

    /// Time scale 1, the five bus subscriptions, one more cross-promotion button shown.
    void OnEnable() override;
    /// Takes the five subscriptions off again.
    void OnDisable() override;
    /// Hides the exit prompt, shows the splash the first time in a run, takes the
    /// audio source and applies the stored sound setting.
    void Start() override;
    /// The back key: a video ad, then the exit prompt.
    void Update() override;

    /// The exit button: a video ad, then the exit prompt.
    void Exit();
    /// Click, a video ad, then the gun shop ("GunSelection").
    void Play();
    /// Click, then the more-games page.
    void MoreApps();
    /// Records that the player rated ("RateGame" = 1), click, then the rating page.
    void RateUs();
    /// Click, then the app quits.
    void Yes();
    /// Click, then the exit prompt hides.
    void No();
    /// The sound toggle's change: on (`temp` true) stops the music and stores
    /// "Sound" = 0; off starts it and stores "Sound" = 1.
    void ToggleFunction(bool temp);
    /// Stops the music when "Sound" is not 1, and shows the toggle on exactly then.
    void SoundToggleCheck();
    /// The click, when "Sound" is 1.
    void OnClickClip();
    /// A cross-promotion button: opens `url` in the browser or store.
    void OpenLink(std::string url);

  private:
    engine::Sequence SplashSequence();
    void AskForVideoAd();
    void ShowExitPrompt();
};
