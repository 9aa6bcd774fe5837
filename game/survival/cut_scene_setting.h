// The opening cut scene of "SurvivalMode": the aircraft shot through its own
// camera, the release of the cut-scene character when the aircraft passes the
// "Airoplan" volume, and the hand-over to the real player when the character
// reaches the ground volume. Each step happens once: a second entry into a
// volume (the real player walking into the ground volume after landing) runs
// nothing again.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class CutSceneSetting : public engine::Behaviour {
  public:
    static constexpr float kAircraftRemoveDelay = 20;  ///< seconds from the release to the aircraft going

    // Designer-set.
    engine::Ref<engine::GameObject> AiroCam;                       ///< its parent is the aircraft
    std::vector<engine::Ref<engine::GameObject>> PlayerCharacter;  ///< only the first is used
    // Runtime.
    static engine::Ref<CutSceneSetting> instance;
    bool released = false;
    bool handedOver = false;

    void Start() override;
    /// The aircraft passed the "Airoplan" volume: the character drops, the aircraft camera goes off.
    void EnableFlyingPlayer();
    /// The character touched the ground: it goes, the real player takes over and wave 0 begins.
    void EnablePlayer();

  private:
    engine::GameObject* Character() const;
};
