// The animation player of the gun shop's showcase: named clips with a length,
// a speed (negative plays backwards) and a time, like a clip player. Its one
// motion brings the guns into view: they grow from small and swing round to
// face the player; played backwards, they leave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

/// Put on the parent of the gun models. The pose at time t of a clip blends from hidden
/// (t = 0) to the object's own pose (t = length), which it takes when it wakes.
class ShowcaseAnimation : public engine::Behaviour {
  public:
    struct State {
        std::string name;
        float length = 0.25f;  ///< seconds of game time
        float speed = 1;       ///< 1 forwards, -1 backwards
        float time = 0;        ///< seconds into the clip
    };

    // Designer-set.
    std::vector<State> states;
    float hiddenScale = 0.05f;  ///< share of its own size the object has at time 0
    float spinDegrees = 100;    ///< yaw the object is turned by at time 0

    /// The clip named `name`, or null (logged). Do not keep the pointer past a change of `states`.
    State* GetState(std::string_view name);
    /// Plays the clip from its time at its speed. A clip already at its end in the
    /// direction it plays starts over from the other end. False (logged) for an unknown clip.
    bool Play(std::string_view name);
    bool isPlaying() const { return !playing_.empty(); }
    bool IsPlaying(std::string_view name) const { return playing_ == name; }

    void Awake() override;
    void Update() override;

  private:
    void ApplyPose(const State& state);

    std::string playing_;  // empty: stopped
    engine::Vector3 restScale_{1, 1, 1};
    engine::Quaternion restRotation_{1, 0, 0, 0};
};
