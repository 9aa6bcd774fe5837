// The state-machine animator's side that game code sees: named boolean
// parameters ("isAttack", "isDead") that a model's procedural motion reads
// each frame to choose its movement. The motion itself lives with the model
// (clips drive transforms in code); the animator only carries the flags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class Animator : public Behaviour {
  public:
    /// Sets the boolean parameter `name` (made on first use).
    void SetBool(std::string_view name, bool value);
    /// The parameter's value; false for a parameter never set.
    bool GetBool(std::string_view name) const;
    /// Times `name` went from false to true, for motions that play once per change.
    int RisingEdges(std::string_view name) const;

  private:
    struct Parameter {
        std::string name;
        bool value = false;
        int rises = 0;
    };
    const Parameter* Find(std::string_view name) const;
    std::vector<Parameter> parameters_;  // a handful per animator: a list beats a map
};

}  // namespace engine
