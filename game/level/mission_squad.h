// The enemies and supplies of one mission level: brought in once its root is
// switched on (only the mission being played fights, and its objects are made
// one a frame over the first frames rather than all in one), each soldier's
// death reported to the level handler once.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Transform;
}

class LevelHandler;

/// On a mission level's root, beside its LevelHandler.
class MissionSquad : public engine::Behaviour {
  public:
    /// Something the level lays out besides its soldiers: a pickup, the armed vehicle,
    /// the helicopter.
    struct Gear {
        engine::Template what;
        engine::Vector3 at{0, 0, 0};
        engine::Quaternion facing{1, 0, 0, 0};
    };

    // Designer-set.
    std::vector<Gear> gear;                             ///< laid out first
    std::vector<engine::Template> soldiers;             ///< used in turn, post by post
    std::vector<engine::Ref<engine::Transform>> posts;  ///< one soldier at each
    engine::Ref<LevelHandler> handler;                  ///< told of each death

    // Runtime.
    std::vector<engine::Ref<engine::GameObject>> brought;  ///< the soldiers made so far

    /// Starts bringing the gear and the soldiers in, one a frame.
    void Start() override;

  private:
    engine::Sequence BringIn();
    void BringOne(size_t post);
};
