// The main menu's work: splash, sound setting, ads, links and the exit prompt.
#include "game/frontend/main_menu_ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/services/application.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/click_sound.h"
#include "game/props/application_manager.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/pref_keys.h"

namespace {

// Runs the first front end's menu as a set of short handlers. Enabling the component connects the
// bus events to them and picks a cross-promotion button; disabling it disconnects them. Start
// settles the prompt, the splash and the sound state. The click, the ad request and the prompt are
// shared helpers that log or skip a missing object, so a handler still finishes its main job. The
// stored "Sound" value links the toggle, the music and the click.
constexpr const char* kGunShopScene = "GunSelection";

}  // namespace

void MainMenuUIManager::OnEnable() {
    // The splash wait counts game seconds, so a time scale left at 0 by an earlier scene would
    // keep the splash up.
    engine::Time::timeScale = 1;
    _EventManager::Next.Subscribe(this, &MainMenuUIManager::Play);
    _EventManager::MoreApps.Subscribe(this, &MainMenuUIManager::MoreApps);
    _EventManager::RateUs.Subscribe(this, &MainMenuUIManager::RateUs);
    _EventManager::Yes.Subscribe(this, &MainMenuUIManager::Yes);
    _EventManager::No.Subscribe(this, &MainMenuUIManager::No);

    // This check has to stay below the subscriptions: its early return would otherwise leave the
    // bus buttons without handlers.
    if (CrossPromoButtons.empty()) {
        engine::Log::Error("UI: the main menu '{}' has no cross-promotion buttons; none shown", name());
        return;
    }
    // The upper bound must be exclusive, because pick indexes the vector unchecked: three buttons
    // give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(CrossPromoButtons.size()));
    if (engine::GameObject* button = CrossPromoButtons[static_cast<size_t>(pick)].get())
        button->SetActive(true);
    else
        engine::Log::Error("UI: cross-promotion button {} of the main menu '{}' is not set", pick, name());
}

// Mirrors the subscriptions in OnEnable one for one; a handler added there needs its removal here.
void MainMenuUIManager::OnDisable() {
    _EventManager::Next.Unsubscribe(this, &MainMenuUIManager::Play);
    _EventManager::MoreApps.Unsubscribe(this, &MainMenuUIManager::MoreApps);
    _EventManager::RateUs.Unsubscribe(this, &MainMenuUIManager::RateUs);
    _EventManager::Yes.Unsubscribe(this, &MainMenuUIManager::Yes);
    _EventManager::No.Unsubscribe(this, &MainMenuUIManager::No);
}

void MainMenuUIManager::Start() {
    if (engine::GameObject* dialogue = _exitDialogue.get()) dialogue->SetActive(false);

    // The flag is static, so it outlives this menu object and a later return to the menu skips the
    // splash. It is set even when no splash picture is assigned.
    if (!_Constants::once) {
        _Constants::once = true;
        if (engine::GameObject* picture = splash.get())
            picture->SetActive(true);
        else
            engine::Log::Error("UI: the main menu '{}' has no splash to show", name());
        StartSequence(SplashSequence());
    }

    // Must come before SoundToggleCheck, which stops the music through this reference, as does
    // ToggleFunction when the toggle reports its change.
    audioSource = GetComponent<engine::AudioSource>();
    SoundToggleCheck();
}

engine::Sequence MainMenuUIManager::SplashSequence() {
    engine::Log::Info("Splashed");
    co_await engine::WaitForSeconds(kSplashSeconds);
    engine::Log::Info("Splashed Again");
    // The picture is fetched again after the wait instead of being held across it.
    if (engine::GameObject* picture = splash.get()) picture->SetActive(false);
}

void MainMenuUIManager::Update() {
    if (engine::Input::GetBackKeyDown()) Exit();
}

void MainMenuUIManager::Exit() {
    AskForVideoAd();
    ShowExitPrompt();
}

void MainMenuUIManager::Play() {
    OnClickClip();
    AskForVideoAd();
    engine::SceneManager::LoadScene(kGunShopScene);
}

void MainMenuUIManager::MoreApps() {
    OnClickClip();
    if (AdsManager* ads = AdsManager::instance.get())
        ads->MoreApps();
    else
        engine::Log::Error("UI: no ad manager to open the more-games page");
}

void MainMenuUIManager::RateUs() {
    // Stored before the ad manager is looked up, so the rating counts as given even if no page can
    // be opened.
    engine::Prefs::SetInt(_Constants::RateGame, 1);
    OnClickClip();
    if (AdsManager* ads = AdsManager::instance.get())
        ads->RateUs();
    else
        engine::Log::Error("UI: no ad manager to open the rating page");
}

void MainMenuUIManager::Yes() {
    OnClickClip();
    if (ApplicationManager* app = applicationManager.get())
        app->Quit();
    else
        engine::Application::Quit();
}

void MainMenuUIManager::No() {
    OnClickClip();
    if (engine::GameObject* dialogue = _exitDialogue.get())
        dialogue->SetActive(false);
    else
        engine::Log::Error("UI: the main menu '{}' has no exit prompt to hide", name());
}

// The toggle's sense is inverted: true means muted and stores 0. The setting is stored even
// without an audio source.
void MainMenuUIManager::ToggleFunction(bool temp) {
    engine::AudioSource* source = audioSource.get();
    if (temp) {
        if (source) source->Stop();
        engine::Prefs::SetInt(pref_keys::Sound.name, 0);
    } else {
        if (source) source->Play();
        engine::Prefs::SetInt(pref_keys::Sound.name, 1);
    }
}

void MainMenuUIManager::SoundToggleCheck() {
    const bool soundOff = !IsSoundOn();
    // Stopped directly as well, so the music falls silent even when no toggle is assigned.
    if (soundOff)
        if (engine::AudioSource* source = audioSource.get()) source->Stop();
    // Setting the toggle tells its listeners, as a tap would; ToggleFunction
    // then only repeats what the store already says.
    if (engine::Toggle* toggle = SoundToggle.get())
        toggle->SetIsOn(soundOff);
    else
        engine::Log::Error("UI: the main menu '{}' has no sound toggle", name());
}

void MainMenuUIManager::OnClickClip() {
    if (!IsSoundOn()) return;
    engine::AudioSource* source = audioSource.get();
    if (source && buttonSound) source->PlayOneShot(buttonSound, 1.0f);
}

void MainMenuUIManager::OpenLink(std::string url) {
    engine::Application::OpenURL(url);
}

// A missing ad manager is only logged, so Play still loads the gun shop and Exit still shows the
// prompt.
void MainMenuUIManager::AskForVideoAd() {
    if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowUnityAd();
    else
        engine::Log::Error("UI: no ad manager to ask for a video ad");
}

void MainMenuUIManager::ShowExitPrompt() {
    if (engine::GameObject* dialogue = _exitDialogue.get())
        dialogue->SetActive(true);
    else
        engine::Log::Error("UI: the main menu '{}' has no exit prompt to show", name());
}
