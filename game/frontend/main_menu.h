// The second front end's one menu scene ("Main_Menu"): the splash, the main
// panel (play, rate, more games, exit), the mode panel, and the level panel
// with its 25 level buttons, their locks, the chosen soldier's picture and the
// typed briefing. The character and gun panels have their own components and
// reach this one through `instance`. The back key closes the dialog that is up,
// goes back to the gun panel from a level panel reached through it, or opens
// the exit prompt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/render/image_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class Main_Menu : public engine::Behaviour {
  public:
    /// Game seconds the splash covers the menu at every start of the scene.
    static constexpr float kSplashSeconds = 2.0f;
    static constexpr const char* kMissionScene = "GamePlay";
    static constexpr const char* kSurvivalScene = "SurvivalMode";

    // Designer-set.
    engine::Ref<engine::GameObject> LSS;                 ///< the level panel
    engine::Ref<engine::GameObject> MM;                  ///< the main panel
    engine::Ref<engine::GameObject> ModeSelection;       ///< the mode panel
    engine::Ref<engine::GameObject> CharacterSelection;  ///< the character panel
    engine::Ref<engine::GameObject> GunSelection;        ///< the gun panel
    engine::Ref<engine::GameObject> Splash;              ///< the splash picture over everything
    /// One lock picture per level button, in level order (element 0 covers level 1).
    std::vector<engine::Ref<engine::GameObject>> lockedImages;

    // Runtime.
    int unlockLevelPrefs = 0;       ///< the mode's unlocked count, read when the level panel opens
    bool inLevelSelection = false;  ///< the level panel was reached from the gun panel (steers the back key)

    // Designer-set.
    engine::Ref<engine::GameObject> ExitPanel;  ///< the exit prompt with yes and no
    engine::Ref<engine::GameObject> Loading;    ///< the overlay shown while the next scene loads

    /// The menu of the current scene; set at creation.
    static engine::Ref<Main_Menu> instance;

    // Designer-set.
    engine::Ref<engine::GameObject>
        SelectBtn;                         ///< the level panel's start button, shown once a level is chosen
    engine::Ref<engine::Image> LSDetails;  ///< the level panel's picture of the chosen soldier
    std::vector<engine::Sprite> CharacterSprite;  ///< one picture per soldier, by soldier number
    engine::Ref<engine::Text> DetailsTxt;         ///< the briefing, typed out
    std::string LevelDetails;                     ///< the briefing to type

    /// The opening: the level panel when coming back from a completed mission, else the main panel.
    void Awake() override;
    /// The splash, the clean-up of the video unlocks, music, the first-start flag, the soldier's picture, the
    /// locks.
    void Start() override;
    /// The back key; a scene load that could not start gives the menu back.
    void Update() override;
    void OnDestroy() override;

    /// Main panel: on to the character panel (with an interstitial).
    void play();
    /// The mode panel's buttons by name: "levels", "snow", "survival", "back".
    void ModeSelectionBtnAction(std::string name);
    /// A level button; `i` is the level's number, 1-based.
    void LevelEntered(int i);
    /// The level panel's start button: the loading overlay, then the mission scene.
    void playLevel();
    /// The level panel's back: to the gun panel.
    void back();
    /// Hides the locks of the mode's unlocked levels (the level panel opens).
    void initialize_LSS();
    /// Shows or hides every lock from the mode's count (and the video unlocks still standing).
    void LevelLock_Check();
    /// The exit prompt, with a video ad.
    void ShowExit();
    /// The exit prompt's yes: the game quits.
    void yes();
    /// The exit prompt's no.
    void No();
    void rateUs();
    void more();
    /// A locked level's video button: the request for the ad manager, then the rewarded video.
    void LevelUnlock_watchvideo(int level_no);

    engine::Sequence GameSplsh();
    engine::Sequence TextType();

    /// The soldier's picture for "SelectedPlayer" on `LSDetails`; a number outside
    /// `CharacterSprite` is logged and the picture left as it is.
    void ShowSelectedCharacter();
    /// Level `level` (1-based) is open in the stored mode.
    static bool IsLevelOpen(int level, int unlockedCount);

  private:
    /// The device back key: a dialog up closes; else back to the gun panel or the exit prompt.
    void BackKey();
    void StartLoad(const char* scene);
    static void Click();

    std::shared_ptr<engine::AsyncOperation> load_;
    int pendingVideoUnlock_ = 0;  ///< the level whose video unlock is awaited, 0 for none
};
