// The base of everything the game places in a scene (objects and their
// components): a generation-checked id in one slot table, so that a Ref to a
// destroyed enemy reads as null instead of pointing at freed memory.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

/// Slot index plus generation; index 0 is the null id.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    bool IsNull() const { return index == 0; }
};

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
}  // namespace detail

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    /// The live object with this id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const detail::ObjectSlot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    /// Number of live objects and components (the long-play test watches it).
    static size_t LiveCount() { return live_; }

  private:
    static std::vector<detail::ObjectSlot> slots_;
    static std::vector<uint32_t> free_;
    static size_t live_;
    ObjectId id_;
};

/// A weak handle to an object or component: null once the target is destroyed.
/// Keep these, never raw pointers, across frames.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const {
        T* p = get();
        assert(p && "Ref is null: the target was never set or has been destroyed; test it first");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
};

}  // namespace engine
