// The ad networks' share of the frame: at its start, before the widgets hear
// the pointer, every network finishes the loads whose time has come and the
// house ad that is up counts down. The ad manager adds it when it wakes.
#pragma once

#include "engine/core/engine_system.h"

namespace ads {

class AdNetworksSystem final : public engine::EngineSystem {
  public:
    /// The engine is going: a house ad still up goes with it (its widgets already have).
    ~AdNetworksSystem() override;
    void PollInput() override;

    /// Adds the system to the running engine unless it is there already (nothing
    /// without an engine). Not from inside another system's hook (a button
    /// handler): the engine's list of systems must not grow while it is walked.
    /// The ad manager calls it when it wakes, which is in a scene build.
    static void Ensure();
};

}  // namespace ads
