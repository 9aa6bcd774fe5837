// Test helper: listens on every action of the event bus and records the names
// of the actions that fire, in the order they fire.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/state/event_manager.h"

class ActionRecorder {
  public:
    ActionRecorder() {
        for (std::size_t i = 0; i < _EventManager::kActionCount; ++i) {
            probes_[i] = Probe{this, _EventManager::AllActions()[i]};
            probes_[i].action->Subscribe(&probes_[i], &Probe::Fire);
        }
    }
    ~ActionRecorder() {
        for (Probe& p : probes_) p.action->Unsubscribe(&p, &Probe::Fire);
    }
    ActionRecorder(const ActionRecorder&) = delete;
    ActionRecorder& operator=(const ActionRecorder&) = delete;

    const std::vector<std::string>& fired() const { return fired_; }
    void Clear() { fired_.clear(); }

  private:
    struct Probe {
        ActionRecorder* owner = nullptr;
        GameAction* action = nullptr;
        void Fire() { owner->fired_.emplace_back(action->name()); }
    };
    std::array<Probe, _EventManager::kActionCount> probes_{};  // subscribed by address: never moved
    std::vector<std::string> fired_;
};
