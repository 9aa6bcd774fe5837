// The objective line typed out letter by letter, a tenth of a second of game
// time per letter: the mission level ("Selected_Level" 1 to 15) picks its
// line from the table below, any other level keeps the line the scene set.
// Hidden while it types (a mission's dialog hides the HUD), it goes on from
// the letter it had reached when it is shown again.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

class AutoText : public engine::Behaviour {
  public:
    // Designer-set.
    std::string objectiveText;
    /// The mission levels' table applies (the second front end); the first front
    /// end's levels type their own line whatever mission was played last.
    bool readsMissionLevel = true;
    // Runtime.
    std::string currentTxt;
    bool typing = false;  ///< the typing sequence runs (the full line's last wait included)

    static constexpr float kLetterTime = 0.1f;  ///< seconds of game time per state shown

    /// The objective of mission level `level`, or empty when the table has none.
    static std::string_view ObjectiveFor(int level);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Sequence Typing();
    void Show();

    size_t end_ = 0;               ///< bytes of the line shown
    bool resumeOnEnable_ = false;  ///< turned off while typing: go on when turned on
};
