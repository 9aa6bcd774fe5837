// The first front end's level chooser (scene "LevelSelection"): ten level
// buttons for the mode picked in mode selection, their locks from the mode's
// unlocked-level count, the highlight on the chosen level, a rewarded video
// that flags a locked level as open, and play, which hands the level scene of
// the mode to the loading overlay.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class LevelSelection : public engine::Behaviour {
  public:
    /// Child positions inside each level button (the scene lays the buttons out so).
    static constexpr int kCoverChild = 0;       ///< the cover; its child 0 is the video badge
    static constexpr int kVideoBadgeChild = 0;  ///< inside the cover
    static constexpr int kLockChild = 3;        ///< the lock marker, lying over the button

    // Designer-set.
    engine::Ref<engine::GameObject> loading;  ///< the loading overlay: hidden at start, shown by Play
    engine::AudioClipHandle buttonSound;      ///< the click of the screen's buttons
    /// The level buttons in level order (element 0 is level 1).
    std::vector<engine::Ref<engine::GameObject>> levels;
    /// One highlight per level, in the same order as `levels`.
    std::vector<engine::Ref<engine::GameObject>> hover;

    // Runtime.
    engine::Ref<engine::AudioSource> aud;  ///< the audio source on this object, taken at start
    int lastunlock = 0;                    ///< unlocked levels of the selected mode, read at start
    std::string levelNumber;               ///< the "Level" + n key LockingLevel is looking at

    /// Time scale 1, overlay hidden, first-visit seeding of the mode's count,
    /// lock markers of the unlocked levels hidden, the chosen level highlighted
    /// (a chosen level locked in this mode gives way to its highest open level).
    void Start() override;

    /// A level button; `lvl` is the level's number, 1-based. Highlights it,
    /// uncovers it and makes it the chosen level (_Constants::level).
    void LevelSelected(int lvl);
    /// The play button: shows the overlay and has the loading controller load
    /// "GamePlay" (classic, challenge) or "GamePlayMars" (space).
    void Play();
    /// The back button: loads "ModeSelection" in the background.
    void Back();
    /// A watch-video button; `levelNumber` is the 0-based index of the
    /// "Level" + n key. With a rewarded video ready: writes the key, refreshes
    /// the covers, then shows the video (whatever its result, the key stays).
    void WatchVideoToUnlock(int levelNumber);
    /// Refreshes every level's cover and video badge from the "Level" + n keys.
    void LockingLevel();
    /// Lifts the lock marker of every level whose video unlock flag is set.
    void OpenVideoUnlockedLevels();

  private:
    void ClickSound();
    /// What LevelSelected does, without the click.
    void ChooseQuietly(int lvl);
    /// Level `lvl` (1-based) is open: within the mode's count or opened by a video.
    bool IsOpen(int lvl) const;
    /// The highest open level of the mode, or 0 when none is.
    int HighestOpenLevel() const;
    /// Child `index` of level button `level` (0-based), or null (logged) when
    /// the button or the child is missing.
    engine::GameObject* LevelChild(size_t level, int index, const char* what) const;
    engine::GameObject* Cover(size_t level) const { return LevelChild(level, kCoverChild, "cover"); }
    /// Shows or hides one element of `hover`; a missing element is logged and skipped.
    void SetHover(size_t level, bool shown) const;
    /// Asks the ad manager whether a rewarded video is ready (false, logged, without one).
    bool RewardedVideoAvailable() const;
};
