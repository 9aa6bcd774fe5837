// The frame loop and the lifecycle of objects and components.
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/system_memory.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// No exception crosses the frame loop: a hook that throws is logged and the frame goes on.
template <typename F>
void Guarded(const Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        Log::Error("ENGINE: {} of '{}' threw: {}", hook, c.name(), ex.what());
    } catch (...) {
        Log::Error("ENGINE: {} of '{}' threw", hook, c.name());
    }
}

// The slot number indexes hooks_, kSlotBits and each component's slots_, so all three must keep
// one order. A component whose hooks_ is 5, for example, has bits 1 and 4 and joins slots 0 and 2,
// Update and FixedUpdate.
constexpr int kUpdateSlot = 0, kLateSlot = 1, kFixedSlot = 2, kGuiSlot = 3;
constexpr unsigned kSlotBits[4] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate, kHookOnGUI};
constexpr int kMaxFixedStepsPerFrame = 32;

}  // namespace

template <typename F>
void Engine::ForEachSystem(F&& call) {
    // By index: a system may be added while the list is walked (GetOrAddSystem from a hook).
    for (size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
}

Engine::Engine() {
    assert(!current_ && "only one Engine may exist at a time; destroy the old one first");
    current_ = this;
    for (int i = 0; i < 4; ++i) hooks_[i].SetSlot(i);
    Time::Reset();
    Screen::Reset();
    active_ = std::make_unique<Scene>("");
    kept_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // Workers are joined first because each holds a raw pointer to its AsyncLoad. The scenes go
    // next, while the systems still exist to hear SceneUnloading and current_ still lets OnDisable
    // and OnDestroy call Engine::Get; only then are the lists dropped.
    for (auto& load : asyncLoads_)
        if (load->worker.joinable()) load->worker.join();
    UnloadScene(*active_);
    UnloadScene(*kept_);
    scheduler_.Clear();
    invocations_.clear();
    objects_.clear();
    systems_.clear();
    current_ = nullptr;
}

Engine& Engine::Get() {
    assert(current_ && "no Engine is running: create one (tests: an Engine member in the fixture)");
    return *current_;
}

bool Engine::Exists() {
    return current_ != nullptr;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

// ---- the frame ------------------------------------------------------------

void Engine::Frame(float realSeconds) {
    // The clock moves first so that the later phases see this frame's times. Fixed steps precede
    // Starts, so a component waiting for its Start gets its first Update in this frame but its
    // first FixedUpdate in the next one at the earliest.
    AdvanceClock(realSeconds);
    ForEachSystem([&](EngineSystem& s) { s.PollInput(); });
    // The screen being left takes no more taps: a second button pressed while
    // its switch waits behind the cover would act on a screen the player has left.
    if (!switchHeld_) ForEachSystem([&](EngineSystem& s) { s.DispatchUI(); });
    RunFixedSteps();
    RunStarts();
    RunHook(kUpdateSlot);
    scheduler_.ResumeDue(Time::time, Time::realtimeSinceStartup);
    RunInvocations();
    RunHook(kLateSlot);
    ForEachSystem([&](EngineSystem& s) { s.Render(); });
    FlushDestroys();
    // AdvanceClock and the DispatchUI test above have used the value left by the previous frame.
    // It is set again below, or in PollAsyncLoads, if a switch must still wait, so each frame of
    // waiting asks the systems afresh.
    switchHeld_ = false;
    PollAsyncLoads();
    if (!pendingLoad_.empty()) {
        if (!SystemsReadyForSceneSwitch()) {
            switchHeld_ = true;
            return;
        }
        // The name is taken out before the switch, so a RequestLoad made while the new scene is
        // built or woken is kept and looked at in the next frame.
        std::string name = std::exchange(pendingLoad_, {});
        if (const SceneDefinition* def = SceneRegistry::Find(name)) {
            std::shared_ptr<void> prepared;
            LoadProgress progress;
            if (def->prepare) prepared = def->prepare(progress);
            SwitchScene(name, *def, prepared);
        }
    }
}

void Engine::RunFrames(int count, float realSeconds) {
    for (int i = 0; i < count; ++i) Frame(realSeconds);
}

void Engine::AdvanceClock(float realSeconds) {
    if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
    // Real time takes the whole step, while dt is capped. If the maximum were 0.1 s, a 2 s stall
    // would add 2 to realtimeSinceStartup, 0.1 to unscaledTime, and 0.05 to game time at a time
    // scale of 0.5.
    Time::realtimeSinceStartup += realSeconds;
    float dt = std::min(realSeconds, Time::maximumDeltaTime);
    if (!(Time::timeScale >= 0)) {
        Log::Error("ENGINE: time scale {} is below zero; using 0", Time::timeScale);
        Time::timeScale = 0;
    }
    Time::unscaledDeltaTime = dt;
    // A scene the player has left stands still in game time while its switch
    // waits (a level left through its pause dialog must not play on unseen).
    Time::deltaTime = switchHeld_ ? 0.0f : dt * Time::timeScale;
    Time::unscaledTime += dt;
    Time::time += Time::deltaTime;
    ++Time::frameCount;
}

void Engine::RunFixedSteps() {
    const float frameDelta = Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    if (step <= 0) return;
    // What is left over carries to the next frame. With a 0.02 s step and 0.05 s frames, the first
    // frame runs two steps and keeps 0.01; the second starts from 0.06 and runs three.
    fixedAccumulator_ += frameDelta;
    int steps = 0;
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    // A small tolerance keeps a 0.02 s step from slipping a frame through rounding.
    while (fixedAccumulator_ + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        Time::fixedTime += step;
        RunHook(kFixedSlot);
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(Time::fixedDeltaTime); });
        ++steps;
    }
    // At the cap the backlog is thrown away, so after a very slow frame fixed time falls behind
    // game time instead of loading the following frames with extra steps.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
    Time::inFixedTimeStep = false;
    Time::deltaTime = frameDelta;
}

void Engine::RunStarts() {
    // Starts made during this pass (a Start that adds a component) run in it too.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // Both fields change before the call: with startSlot_ at -1, a Start that disables its own
        // component does not touch the queue, and with started_ set, MakeLive cannot queue Start a
        // second time.
        c->startSlot_ = -1;
        c->started_ = true;
        Guarded(*c, "Start", [&] { c->Start(); });
        // A component joins the hook lists only now, so none of its per-frame hooks comes before
        // its Start. One that went off during Start is left out, and MakeLive adds it when it is
        // live again.
        if (c->live_)
            for (int s = 0; s < 4; ++s)
                if (c->hooks_ & kSlotBits[s]) hooks_[s].Add(c);
    }
    startQueue_.clear();
}

void Engine::RunHook(int slot) {
    HookList& list = hooks_[slot];
    // The length is read once, so the walk covers no more entries than there were at its start. An
    // entry may be null, and the list is compacted only after the walk, which keeps the indices
    // steady.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.at(i);
        if (!c) continue;
        switch (slot) {
            case kUpdateSlot:
                Guarded(*c, "Update", [&] { c->Update(); });
                break;
            case kLateSlot:
                Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
                break;
            case kFixedSlot:
                Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
                break;
            default:
                Guarded(*c, "OnGUI", [&] { c->OnGUI(); });
                break;
        }
    }
    list.Compact();
}

void Engine::RunOnGUI() {
    RunHook(kGuiSlot);
}

void Engine::RunInvocations() {
    // Invocations added by a call lie past n and wait for the next frame. Entries are reached by
    // index and erased only at the end, because a call may grow the vector and move its storage.
    const size_t n = invocations_.size();
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (invocations_[i].cancelled) {
            any = true;
            continue;
        }
        if (invocations_[i].due > Time::time) continue;
        Component* owner = static_cast<Component*>(Object::Resolve(invocations_[i].owner));
        if (!owner) {
            invocations_[i].cancelled = true;
            any = true;
            continue;
        }
        std::function<void()> call = invocations_[i].call;  // the call may add invocations
        if (invocations_[i].repeat > 0) {
            // The next time counts from the due time, not from now, so the rhythm does not drift.
            // Due at 1.0 with a repeat of 0.5 and the time at 1.6, it runs once, becomes due at
            // 1.5, and runs again next frame.
            invocations_[i].due += invocations_[i].repeat;
        } else {
            // Marked before the call, so IsInvoking is already false inside a one-shot method, and
            // the method may schedule itself again.
            invocations_[i].cancelled = true;
            any = true;
        }
        Guarded(*owner, "an invoked method", call);
    }
    if (any)
        invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                          [](const Invocation& v) { return v.cancelled; }),
                           invocations_.end());
}

// ---- objects and lifecycle --------------------------------------------------

GameObject* Engine::AdoptObject(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->storeIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    ++objectCount_;
    return raw;
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::NoteCreated(GameObject* object) {
    if (buildDepth_ == 0) return;
    object->pendingWake_ = true;
    created_.push_back(object);
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
    // Builds nest, and only the outermost end wakes anything. The list is then swapped out, so a
    // build begun by an Awake hook collects into a fresh one.
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> made;
    made.swap(created_);
    std::vector<ObjectId> ids;
    ids.reserve(made.size());
    for (GameObject* g : made) ids.push_back(g->id());
    for (GameObject* g : made) g->pendingWake_ = false;
    // Wake each tree from its top-most new object, in creation order.
    for (const ObjectId& id : ids) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        if (!g) continue;
        Transform* parent = g->transform().parent();
        // A new object under a new parent is skipped, as Activate on the parent reaches it; one
        // added under an existing parent is woken here. Hooks may run between rounds, so the
        // pointers in made are now only compared, not followed.
        bool parentIsNew = parent && std::find(made.begin(), made.end(), &parent->gameObject()) != made.end();
        if (!parentIsNew && g->activeInHierarchy()) Activate(*g);
    }
}

void Engine::WakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
}

void Engine::MakeLive(Component& c) {
    if (c.live_ || c.destroyed_ || !c.awoken_) return;
    // Set before OnEnable so that a nested call returns at once, and so that OnEnable may disable
    // its own component: MakeUnlive then finds it live and undoes the step.
    c.live_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.live_) return;  // OnEnable turned it off again
    if (!c.started_) {
        if (c.startSlot_ < 0) {
            c.startSlot_ = static_cast<int>(startQueue_.size());
            startQueue_.push_back(&c);
        }
    } else {
        for (int s = 0; s < 4; ++s)
            if (c.hooks_ & kSlotBits[s]) hooks_[s].Add(&c);
    }
}

void Engine::MakeUnlive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // The component leaves the hook lists and the Start queue before OnDisable runs. Its Start
    // slot is blanked, not erased, because other components remember their positions in that
    // queue.
    for (int s = 0; s < 4; ++s) hooks_[s].Remove(&c);
    if (c.startSlot_ >= 0) {
        startQueue_[static_cast<size_t>(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
    }
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::Activate(GameObject& object) {
    // Hooks may change the tree: walk by id and re-check activity at each step.
    ObjectId id = object.id();
    // Component 0 is the Transform, which has no hooks.
    for (size_t i = 1;; ++i) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        if (!g || !g->activeInHierarchy() || i >= g->components_.size()) break;
        Component& c = *g->components_[i];
        WakeComponent(c);
        // The enabled flag decides OnEnable only: a disabled component on an active object is
        // still awoken. Activity is asked again because Awake may have turned the object off.
        if (c.enabledSelf_ && g->activeInHierarchy()) MakeLive(c);
    }
    auto* g = static_cast<GameObject*>(Object::Resolve(id));
    if (!g || !g->activeInHierarchy()) return;
    std::vector<ObjectId> children;
    for (Transform* t : g->transform().children()) children.push_back(t->gameObject().id());
    for (const ObjectId& cid : children) {
        auto* child = static_cast<GameObject*>(Object::Resolve(cid));
        if (child && child->activeInHierarchy()) Activate(*child);
    }
}

void Engine::Deactivate(GameObject& object) {
    ObjectId id = object.id();
    for (size_t i = 1;; ++i) {
        auto* g = static_cast<GameObject*>(Object::Resolve(id));
        // The walk stops as soon as a hook has made the object active again, leaving the remaining
        // components live.
        if (!g || g->activeInHierarchy() || i >= g->components_.size()) break;
        Component& c = *g->components_[i];
        MakeUnlive(c);
        // Deactivation ends sequences but leaves invocations scheduled, hence the false;
        // destruction passes true and ends both.
        ReleaseOwned(c, false);
    }
    auto* g = static_cast<GameObject*>(Object::Resolve(id));
    if (!g || g->activeInHierarchy()) return;
    std::vector<ObjectId> children;
    for (Transform* t : g->transform().children())
        if (t->gameObject().activeSelf()) children.push_back(t->gameObject().id());
    for (const ObjectId& cid : children)
        if (auto* child = static_cast<GameObject*>(Object::Resolve(cid))) Deactivate(*child);
}

void Engine::ReleaseOwned(Component& c, bool invokesToo) {
    if (c.sequenceCount_ > 0) scheduler_.StopOwnedBy(&c);
    if (invokesToo)
        for (Invocation& v : invocations_)
            if (v.owner == c.id()) v.cancelled = true;
}

void Engine::ScheduleInvoke(Behaviour& owner, MethodKey key, std::function<void()> call, float delay,
                            float repeatRate) {
    Invocation v;
    v.owner = owner.id();
    v.key = key;
    v.call = std::move(call);
    // Due times are in game time, so the wait stands still while the time scale is 0. A negative
    // delay counts as zero, and even then the method runs from RunInvocations, not from inside
    // this call.
    v.due = Time::time + std::max(0.0f, delay);
    v.repeat = repeatRate;
    invocations_.push_back(std::move(v));
}

void Engine::CancelInvoke(Behaviour& owner, MethodKey key, bool matchKey) {
    // Entries are only marked, as this may be called from a method that RunInvocations is running;
    // erasing is left to that walk. With matchKey false the key is ignored and all of the owner's
    // invocations go.
    for (Invocation& v : invocations_)
        if (v.owner == owner.id() && (!matchKey || v.key == key)) v.cancelled = true;
}

bool Engine::IsInvoking(const Behaviour& owner, MethodKey key) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& v) {
        return !v.cancelled && v.owner == owner.id() && v.key == key;
    });
}

// ---- destruction ---------------------------------------------------------

void Engine::ScheduleDestroy(Object* target, float delay) {
    if (!target) return;
    if (!(delay > 0)) delay = 0;
    if (auto* g = dynamic_cast<GameObject*>(target)) g->destroying_ = true;
    destroys_.push_back({target->id(), Time::time + delay});
}

void Engine::FlushDestroys() {
    // OnDestroy may ask for more destroys: they go in the same flush.
    for (int round = 0; round < 16 && !destroys_.empty(); ++round) {
        // Due ids leave the queue before anything is destroyed, because OnDestroy can push new
        // entries. Each id is resolved just before use, so a target listed twice, or already
        // destroyed along with its parent, is skipped.
        std::vector<ObjectId> due;
        auto keep = std::remove_if(destroys_.begin(), destroys_.end(), [&](const PendingDestroy& d) {
            if (d.due > Time::time) return false;
            due.push_back(d.target);
            return true;
        });
        destroys_.erase(keep, destroys_.end());
        if (due.empty()) break;
        for (const ObjectId& id : due)
            if (Object* o = Object::Resolve(id)) DestroyNow(o);
    }
    if (objectHoles_) {
        size_t out = 0;
        // Closes the gaps left by DestroyObjectTree and renumbers: with slots A, empty, C, the
        // object C moves from index 2 to 1 and its storeIndex_ becomes 1.
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!objects_[i]) continue;
            objects_[i]->storeIndex_ = out;
            if (out != i) objects_[out] = std::move(objects_[i]);
            ++out;
        }
        objects_.resize(out);
        objectHoles_ = false;
    }
}

void Engine::DestroyNow(Object* target) {
    if (auto* g = dynamic_cast<GameObject*>(target)) {
        DestroyObjectTree(*g);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("ENGINE: the Transform of '{}' cannot be destroyed; destroy the object", c->name());
            return;
        }
        DestroyComponent(*c);
    }
}

void Engine::DestroyComponent(Component& c) {
    if (c.destroyed_) return;
    MakeUnlive(c);
    ReleaseOwned(c, true);
    // Set between OnDisable and OnDestroy, so that enabling the component from OnDestroy changes
    // its flag but cannot make it live again.
    c.destroyed_ = true;
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    GameObject& g = c.gameObject();
    auto it = std::find_if(g.components_.begin(), g.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != g.components_.end()) g.components_.erase(it);
}

void Engine::DestroyObjectTree(GameObject& root) {
    std::vector<GameObject*> tree;
    Scene::VisitTree(&root.transform(), [&](GameObject& g) { tree.push_back(&g); });
    // The whole tree goes unlive before the first OnDestroy, so no object is freed while those
    // hooks run; that waits for the last loop.
    for (GameObject* g : tree) {
        g->destroying_ = true;
        for (auto& c : g->components_) {
            MakeUnlive(*c);
            ReleaseOwned(*c, true);
        }
    }
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.destroyed_) continue;
            c.destroyed_ = true;
            if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    // OnDestroy may have re-parented things; detach the root from wherever it is now.
    Transform& rt = root.transform();
    if (auto* list = rt.SiblingList()) list->erase(std::remove(list->begin(), list->end(), &rt), list->end());
    rt.parent_ = nullptr;
    std::vector<GameObject*> all;
    Scene::VisitTree(&rt, [&](GameObject& g) { all.push_back(&g); });
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* g = *it;
        ReleaseOwned(*g->transform_, true);
        size_t index = g->storeIndex_;
        // Freed in place, leaving a null slot, so the storeIndex_ of the other objects stays right
        // until FlushDestroys packs the list.
        objects_[index].reset();
        objectHoles_ = true;
        --objectCount_;
    }
}

void Engine::MoveToKept(GameObject& root) {
    // SwitchScene unloads only active_, so a tree moved to kept_ outlives scene changes. The
    // root's entry in the roots list and the scene_ of each object below it must change together.
    Scene* from = root.scene_;
    if (from == kept_.get()) return;
    Transform* t = &root.transform();
    if (from)
        from->roots_.erase(std::remove(from->roots_.begin(), from->roots_.end(), t), from->roots_.end());
    kept_->roots_.push_back(t);
    Scene::VisitTree(t, [&](GameObject& g) { g.scene_ = kept_.get(); });
}

// ---- scenes -----------------------------------------------------------------

void Engine::UnloadScene(Scene& scene) {
    ForEachSystem([&](EngineSystem& s) { s.SceneUnloading(scene); });
    // Each root goes with its subtree; OnDestroy may add roots, so loop until empty.
    for (int round = 0; round < 16 && !scene.roots_.empty(); ++round) {
        std::vector<ObjectId> roots;
        for (Transform* t : scene.roots_) roots.push_back(t->gameObject().id());
        for (const ObjectId& id : roots)
            if (auto* g = static_cast<GameObject*>(Object::Resolve(id))) DestroyObjectTree(*g);
    }
    FlushDestroys();
}

bool Engine::SystemsReadyForSceneSwitch() {
    // Every system is asked, so that each can start what it needs before the switch.
    bool ready = true;
    ForEachSystem([&](EngineSystem& s) { ready = s.ReadyForSceneSwitch() && ready; });
    return ready;
}

void Engine::SwitchScene(const std::string& name, const SceneDefinition& def,
                         const std::shared_ptr<void>& prepared) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const std::string old = active_->name();
    UnloadScene(*active_);
    const Clock::time_point builtFrom = Clock::now();
    active_ = std::make_unique<Scene>(name);
    building_ = active_.get();
    BeginBuild();
    try {
        if (def.build) def.build(prepared);
    } catch (const std::exception& ex) {
        // A build that throws leaves a partly filled scene that still becomes active. Clearing
        // building_ and calling EndBuild after the handler keeps buildDepth_ balanced and wakes
        // the objects already made.
        Log::Error("SCENE: building '{}' threw: {}", name, ex.what());
    }
    building_ = nullptr;
    EndBuild();
    ForEachSystem([&](EngineSystem& s) { s.SceneLoaded(*active_); });
    SystemMemory::ReturnFreed();  // the old scene's memory
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const Clock::time_point end = Clock::now();
    Log::Info("SCENE: '{}' took over from '{}' in {:.1f} ms (teardown {:.1f} ms, build {:.1f} ms)", name, old,
              ms(end - start), ms(builtFrom - start), ms(end - builtFrom));
}

bool Engine::LoadSceneNow(std::string_view name) {
    const SceneDefinition* def = SceneRegistry::Find(name);
    if (!def) {
        Log::Error("SCENE: no scene '{}' in the scene list '{}'", name, SceneRegistry::ActiveList());
        return false;
    }
    std::shared_ptr<void> prepared;
    LoadProgress progress;
    if (def->prepare) prepared = def->prepare(progress);
    // The switch happens inside this call, so a component of the active scene must not make it:
    // its object would be destroyed while its hook is still running. RequestLoad waits for the end
    // of a frame instead.
    SwitchScene(std::string(name), *def, prepared);
    return true;
}

void Engine::RequestLoad(std::string_view name) {
    if (!SceneRegistry::Find(name)) {
        Log::Error("SCENE: no scene '{}' in the scene list '{}'", name, SceneRegistry::ActiveList());
        return;
    }
    if (switchHeld_ && !pendingLoad_.empty() && pendingLoad_ != name) {
        // The player already chose where to go; a key pressed while the cover
        // closes does not send them somewhere else.
        Log::Info("SCENE: '{}' asked for while the switch to '{}' waits; the first stands", name,
                  pendingLoad_);
        return;
    }
    pendingLoad_ = std::string(name);
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    const SceneDefinition* def = SceneRegistry::Find(name);
    if (!def) {
        Log::Error("SCENE: no scene '{}' in the scene list '{}'", name, SceneRegistry::ActiveList());
        op->failed_ = true;
        return op;
    }
    auto load = std::make_unique<AsyncLoad>();
    load->op = op;
    load->def = *def;
    // The worker keeps this raw pointer, which stays valid when the owning unique_ptr moves within
    // the vector; the load is freed only after its thread is joined.
    AsyncLoad* raw = load.get();
    if (load->def.prepare) {
        raw->worker = std::thread([raw] {
            try {
                raw->prepared = raw->def.prepare(raw->progress);
            } catch (const std::exception& ex) {
                Log::Error("SCENE: preparing '{}' threw: {}", raw->op->sceneName(), ex.what());
            }
            // Stored last, so a reader that sees ready may use prepared. It is also reached after
            // a logged exception; the scene then still takes over, without prepared data from this
            // call.
            raw->ready.store(true);
        });
    } else {
        raw->ready.store(true);
    }
    asyncLoads_.push_back(std::move(load));
    return op;
}

void Engine::PollAsyncLoads() {
    if (asyncLoads_.empty()) return;
    // One activation per frame, oldest first.
    AsyncLoad& load = *asyncLoads_.front();
    const bool ready = load.ready.load();
    // Preparation fills the range up to 0.9, so half done shows as 0.45. The last tenth comes only
    // when the scene has taken over.
    load.op->progress_ = ready ? 0.9f : 0.9f * load.progress.value();
    for (size_t i = 1; i < asyncLoads_.size(); ++i) {
        AsyncLoad& other = *asyncLoads_[i];
        other.op->progress_ = other.ready.load() ? 0.9f : 0.9f * other.progress.value();
    }
    // Only the front load can activate, so one held back by allowSceneActivation also holds back
    // those behind it.
    if (!ready || !load.op->allowSceneActivation) return;
    if (!SystemsReadyForSceneSwitch()) {
        switchHeld_ = true;
        return;
    }
    if (load.worker.joinable()) load.worker.join();
    // Taken out of the list before the switch, since the new scene may start another load while it
    // is built. The local pointer keeps the definition and the prepared data alive meanwhile.
    std::unique_ptr<AsyncLoad> done = std::move(asyncLoads_.front());
    asyncLoads_.erase(asyncLoads_.begin());
    SwitchScene(done->op->sceneName(), done->def, done->prepared);
    done->op->progress_ = 1.0f;
    done->op->isDone_ = true;
}

}  // namespace engine
