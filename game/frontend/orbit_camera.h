// The touch-control kit's orbit camera: a finger or the mouse drags the camera
// around a target (the gun on the shop's showcase), and the camera keeps
// turning for a moment after the drag ends, slowing down. Presses that land on
// an interface widget are left to the widget.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

/// Put on the camera's object. Each frame (LateUpdate, after the target has moved) it
/// places the camera `distance` metres from the target, turned by `yaw` and `pitch`,
/// looking at it. One pointer drags at a time: the mouse's left button or one finger.
class OrbitCamera : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;  ///< the orbit centre; with none the camera stays put
    engine::Vector3 targetOffset{0, 0, 0};  ///< added to the target's position, world metres
    float distance = 2.5f;                  ///< metres from the orbit centre (at least)
    /// Metres across the view, at the orbit centre, that stay in sight on any screen shape:
    /// on a narrow screen the camera backs off further than `distance`. 0: no such width.
    float fitWidth = 0;
    /// Slides the camera within its own view plane (metres; x right, y up) after aiming it,
    /// so the target sits off the middle of the screen (clear of the widgets beside it).
    engine::Vector2 viewShift{0, 0};
    float yaw = 0;     ///< degrees about the world's up axis
    float pitch = 10;  ///< degrees above the horizon
    float minPitch = -15;
    float maxPitch = 60;
    float degreesPerScreenHeight = 220;  ///< a drag across the whole screen height turns this far
    float inertiaDamping = 3.5f;         ///< per second: how fast the turn after a drag dies away
    bool ignorePointersOnWidgets = true;

    /// A pointer is dragging the camera now.
    bool dragging() const { return dragPointer_ != kNoPointer; }
    /// Degrees per second the camera keeps turning (x yaw, y pitch).
    engine::Vector2 angularVelocity() const { return velocity_; }
    /// Places the camera for the current yaw, pitch and target at once.
    void Snap();
    /// The distance used now: `distance`, or more where `fitWidth` asks for it.
    float ViewDistance() const;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    static constexpr int kNoPointer = -1000;

    void ReadPointers(engine::Vector2& dragPixels);

    int dragPointer_ = kNoPointer;
    engine::Vector2 velocity_{0, 0};
};
