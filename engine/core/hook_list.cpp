// The hook lists of the frame loop.
#include "engine/core/hook_list.h"

#include "engine/core/component.h"

namespace engine {

// Each component stores its own index in the list, so a second Add does nothing and Remove needs
// no search.
void HookList::Add(Component* c) {
    if (c->slots_[slot_] >= 0) return;
    c->slots_[slot_] = static_cast<int>(items_.size());
    items_.push_back(c);
}

void HookList::Remove(Component* c) {
    int& s = c->slots_[slot_];
    if (s < 0) return;
    items_[static_cast<size_t>(s)] = nullptr;
    s = -1;
    holes_ = true;
}

void HookList::Compact() {
    if (!holes_) return;
    size_t out = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Component* c = items_[i];
        if (!c) continue;
        // Order is kept: [A, null, C] becomes [A, C], and C's stored index goes from 2 to 1.
        c->slots_[slot_] = static_cast<int>(out);
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = false;
}

}  // namespace engine
