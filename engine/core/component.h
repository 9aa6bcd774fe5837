// The base of every piece of game behaviour attached to a scene object, and
// the one place where the lifecycle contract is written down.
//
// Hooks and when they fire (all on the main thread):
//   Awake        once, when the object is first active in hierarchy after the
//                component was added (at the end of a scene build or
//                Instantiate, so designer-set fields are already filled).
//   OnEnable     right after Awake, and each time the component becomes live
//                again (object active in hierarchy and, for a Behaviour, enabled).
//   Start        once, before the component's first Update (in the frame's Start
//                phase, after the fixed steps); FixedUpdate starts after it.
//   FixedUpdate  each fixed step (0.02 s of game time); none while the time scale is 0.
//   Update       each frame; LateUpdate after every Update and the due sequences.
//   OnGUI        in the render phase, for the immediate-mode pass.
//   OnDisable    when the component stops being live (its object or an ancestor
//                deactivated, enabled = false, or destruction).
//   OnDestroy    once, when the component is removed (after OnDisable), only if
//                Awake ran.
//   OnTrigger*/OnCollisionEnter  from the physics step, to both objects.
// Inside any hook it is safe to create, activate, deactivate and destroy
// objects: destruction happens at the end of the frame, and walks over the
// update lists tolerate changes.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Which hooks a component class overrides; found at compile time by AddComponent
/// so that the frame loop only calls hooks that do something.
enum HookBits : unsigned {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
};

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    /// The name of the object this component is attached to.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;

    /// True for a Behaviour whose `enabled` is off; plain components are always enabled.
    bool isEnabledSelf() const { return enabledSelf_; }
    /// Awake has run and OnEnable has run without a matching OnDisable.
    bool isLive() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}

  protected:
    Component() = default;
    void SetEnabledSelf(bool on);

  private:
    friend class GameObject;
    friend class Engine;
    friend class HookList;
    friend class SequenceScheduler;

    GameObject* gameObject_ = nullptr;
    unsigned hooks_ = 0;
    int slots_[4] = {-1, -1, -1, -1};  // positions in the engine's hook lists
    int startSlot_ = -1;               // position in the pending-Start queue
    int sequenceCount_ = 0;            // sequences and invokes this component owns
    bool enabledSelf_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
