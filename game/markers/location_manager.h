// Builds and rebuilds the markers of every enabled tracked place, for every
// tracking system, and keeps them in step with the level: when the number of
// enabled places changes (an enemy arrives or dies, a pickup is taken), every
// marker is made again. One per scene; its object is the layer the markers
// are drawn on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace markers {

class LocationTrackingSystem;
class MinimapDisplay;

class LocationManager : public engine::Behaviour {
  public:
    // Designer-set.
    std::vector<std::string> DisplayLayerNames;  ///< one marker layer per tracking system
    bool Realtime_Updates = true;                ///< rebuild when the enabled places change
    // Runtime.
    int NumberOfActiveLocations = 0;
    /// The registered systems, shared by all managers; emptied when a manager is made.
    static inline std::vector<engine::Ref<LocationTrackingSystem>> LocationSystems;
    int LayerAssignment = 0;
    engine::Ref<MinimapDisplay> Minimap;

    /// Registers the system and builds the markers of every enabled place for it.
    void Init(LocationTrackingSystem* LocationSystem);
    /// Enabled places on active objects now.
    static int CountEnabledLocations();

    void Awake() override;
    /// The rebuild check.
    void Update() override;
    /// How many times the markers were rebuilt since the manager was made.
    int rebuildCount() const { return rebuilds_; }

  private:
    void Rebuild();
    int rebuilds_ = 0;
};

}  // namespace markers
