// How the level set-up hands its helicopter way points to a helicopter it has
// just brought in: the helicopter's flight controller implements this, and the
// level finds it on the new helicopter's object tree.
#pragma once

namespace engine {
class Transform;
}

/// Implemented by the component that flies a helicopter along way points.
class HeliWayPointsReceiver {
  public:
    virtual ~HeliWayPointsReceiver() = default;
    /// `wayPoints` is the parent whose children are the patrol points, in order; it is a scene
    /// object of the level: keep it as a Ref, not as a raw pointer.
    virtual void SetWayPoints(engine::Transform* wayPoints) = 0;
};
