// The clip player of a door leaf: one opening clip that swings the leaf about
// its hinge (the object's origin, about its local up axis) from closed to
// `openAngle` over `length` seconds of game time, played forwards (opening)
// or backwards (closing) from any point. An event at the clip's end, when it
// is reached playing forwards, lets the scene hook its closing step there.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class DoorAnimation : public engine::Behaviour {
  public:
    // Designer-set: the clip.
    float length = 0.8f;             ///< seconds from closed to open at speed 1
    float openAngle = 95;            ///< degrees about the local up axis at the clip's end
    std::function<void()> onOpened;  ///< the clip's end event (playing forwards)

    // Runtime.
    float time = 0;   ///< playback position, seconds (0 closed .. length open)
    float speed = 1;  ///< 1 forwards, −1 backwards
    bool playing = false;

    /// Plays from the current position at the current speed.
    void Play() { playing = true; }
    /// Puts the position at the clip's start (closed).
    void Rewind();
    /// Puts the position at the clip's end (open).
    void ToEnd();
    /// 0 closed .. 1 open.
    float OpenAmount() const;

    void Awake() override;
    void Update() override;

  private:
    void Pose();
    engine::Quaternion closedRotation_{1, 0, 0, 0};
};
