// Makes tracked places of what a level brings in as it plays: every enemy
// (anything tagged "Enemy" at the top of its tree: soldiers, the vehicle, the
// helicopter, dogs and animals) and every pickup gets a Location with its
// kind's look. A killed enemy's place is switched off at once, so its markers
// go with it. New arrivals are looked for a few times a second, not every frame.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "fps/hook_connection.h"
#include "game/markers/place_look.h"

namespace engine {
class GameObject;
}

namespace markers {

class LocationManager;
class LocationTrackingSystem;

class TrackedPlaceFinder : public engine::Behaviour {
  public:
    // Designer-set.
    PlaceLooks looks;
    float scanInterval = 0.25f;  ///< game seconds between looks for new enemies and pickups
    engine::Ref<LocationManager> manager;
    engine::Ref<LocationTrackingSystem> system;  ///< built for at start

    /// Gives `target` a place with the look of its kind, unless it has one (it is returned then).
    Location* Track(engine::GameObject& target);
    /// Looks for untracked enemies and pickups now.
    void Scan();

    void OnEnable() override;
    void OnDisable() override;
    /// The first look, then the manager's first build for the system.
    void Start() override;
    void Update() override;

  private:
    const PlaceLook& LookOf(const engine::GameObject& target) const;
    float sinceScan_ = 0;
    std::vector<fps::HookConnection> hooks_;
};

}  // namespace markers
