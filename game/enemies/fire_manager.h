// A gun's muzzle effects on an enemy: the flash and the ejected shells, both
// restarted at once when the gun fires (the helicopter's shot step does that).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class FireManager : public engine::Behaviour {
  public:
    // Designer-set.
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::GameObject> bulletShellEffect;
    engine::Ref<engine::GameObject> muzzleFlashLight;  ///< kept for the scene; no step uses it

    /// Switches the flash and then the shell effect off and at once on again, so that both
    /// restart. An unset one is skipped.
    void FireMuzzleShow();
};
