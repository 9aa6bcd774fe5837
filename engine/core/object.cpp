// The slot table behind object ids.
#include "engine/core/object.h"

namespace engine {

std::vector<detail::ObjectSlot> Object::slots_(1);
std::vector<uint32_t> Object::free_;
size_t Object::live_ = 0;

Object::Object() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(detail::ObjectSlot{});
    }
    slots_[index].object = this;
    id_ = ObjectId{index, slots_[index].generation};
    ++live_;
}

Object::~Object() {
    detail::ObjectSlot& s = slots_[id_.index];
    s.object = nullptr;
    // A new generation makes every Ref that still holds the old id read as null.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id_.index);
    --live_;
}

}  // namespace engine
