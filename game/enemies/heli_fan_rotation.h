// A spinning rotor part of the helicopter: turns its own object about one local
// axis, and on the X axis speeds up to about 10,000 degrees per second or winds
// down when told it is slowing.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

/// The local axis a rotor turns about.
enum class Axis { X = 0, Y = 1, Z = 2 };

class HeliFanRotation : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> Body;  ///< runtime: this object's transform, taken at start
    float Speed = 10000;                  ///< degrees per second (changes only on the X axis)
    float rot = 0;                        ///< runtime: the angle turned so far, degrees
    bool IsSlowing = false;               ///< on the X axis: wind down instead of up
    Axis HeliAxisToRotate = Axis::X;

    static constexpr float kSpeedChange = 5000;  ///< degrees per second, each second (X axis)
    static constexpr float kTopSpeed = 10000;    ///< degrees per second the X axis winds up to

    void Start() override;
    void Update() override;
};
