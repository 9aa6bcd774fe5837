// An ordered list of components whose hook the frame calls. Removal leaves a
// hole that is closed after the walk, so hooks may disable or destroy anything.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

class HookList {
  public:
    explicit HookList(int slot = 0) : slot_(slot) {}
    void SetSlot(int slot) { slot_ = slot; }
    void Add(Component* c);
    void Remove(Component* c);
    /// Closes the holes left by removals (never during a walk).
    void Compact();
    size_t size() const { return items_.size(); }
    Component* at(size_t i) const { return items_[i]; }

  private:
    std::vector<Component*> items_;
    int slot_;
    bool holes_ = false;
};

}  // namespace engine
