// The animator's boolean parameters.
#include "engine/core/animator.h"

namespace engine {

// Flags sit in a short list searched by name; a name never set reads as false with zero rises, and
// reading does not create it.
const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    for (Parameter& p : parameters_) {
        if (p.name != name) continue;
        // Only a change counts: true, true, false, true gives 2 rises, the first from the creation
        // below.
        if (value && !p.value) ++p.rises;
        p.value = value;
        return;
    }
    parameters_.push_back({std::string(name), value, value ? 1 : 0});
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->value;
}

int Animator::RisingEdges(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->rises : 0;
}

}  // namespace engine
