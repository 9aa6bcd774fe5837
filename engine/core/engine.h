// The engine: owns the loaded scenes, runs the frame in its fixed order, and
// keeps the lists the frame walks (hooks to call, Starts pending, sequences,
// delayed invocations, destroys). One engine exists at a time; the game reaches
// it through the static facades (SceneManager, Time, Destroy, ...).
//
// Frame order: input poll; UI dispatch; fixed steps (FixedUpdate, physics);
// Start; Update; sequences and invocations that are due; LateUpdate; render and
// OnGUI; end of frame: pending destroys, then a pending scene load (once every
// system is ready for it: the window first covers a moving picture).
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine_system.h"
#include "engine/core/hook_list.h"
#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "engine/core/sequence_scheduler.h"

namespace engine {

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Asserts when there is none.
    static Engine& Get();
    static bool Exists();

    /// Runs one frame of `realSeconds` real time (clamped to Time::maximumDeltaTime).
    void Frame(float realSeconds);
    /// Runs `count` frames of `realSeconds` each (tests and headless runs).
    void RunFrames(int count, float realSeconds = 1.0f / 60.0f);

    /// Loads `name` now, outside any frame (the first scene of a run, tests).
    bool LoadSceneNow(std::string_view name);

    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// The system of type T, added (default-constructed) the first time it is asked for.
    template <typename T>
    T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        auto made = std::make_unique<T>();
        T* raw = made.get();
        AddSystem(std::move(made));
        return *raw;
    }

    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    /// The scene new objects go into: the one being built, else the active one.
    Scene& TargetScene() { return building_ ? *building_ : *active_; }

    SequenceScheduler& sequences() { return scheduler_; }
    /// Components whose Update/LateUpdate/FixedUpdate/OnGUI are called.
    HookList& hookList(int slot) { return hooks_[slot]; }
    /// Calls OnGUI of every live component that has one (the render system does this).
    void RunOnGUI();

    /// Number of scene objects alive (both loaded scenes).
    size_t objectCount() const { return objectCount_; }

    // Lifecycle, used by GameObject, Component and Destroy.
    GameObject* AdoptObject(std::unique_ptr<GameObject> object);
    void MoveToKept(GameObject& root);
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    void NoteCreated(GameObject* object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void WakeComponent(Component& c);
    void MakeLive(Component& c);
    void MakeUnlive(Component& c);
    void ScheduleDestroy(Object* target, float delay);
    void RequestLoad(std::string_view name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(std::string_view name);
    void ScheduleInvoke(Behaviour& owner, MethodKey key, std::function<void()> call, float delay,
                        float repeatRate);
    void CancelInvoke(Behaviour& owner, MethodKey key, bool matchKey);
    bool IsInvoking(const Behaviour& owner, MethodKey key) const;
    /// Ends the sequences and invocations of a component that is going away.
    void ReleaseOwned(Component& c, bool invokesToo);

  private:
    struct PendingDestroy {
        ObjectId target;
        double due;
    };
    struct Invocation {
        ObjectId owner;
        MethodKey key;
        std::function<void()> call;
        double due;
        float repeat;
        bool cancelled = false;
    };
    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> op;
        SceneDefinition def;  // a copy: the registry may change while the worker runs
        std::thread worker;
        LoadProgress progress;
        std::shared_ptr<void> prepared;
        std::atomic<bool> ready{false};
    };

    template <typename F>
    void ForEachSystem(F&& call);
    void AdvanceClock(float realSeconds);
    void RunFixedSteps();
    void RunStarts();
    void RunHook(int slot);
    void RunInvocations();
    void FlushDestroys();
    void DestroyNow(Object* target);
    void DestroyObjectTree(GameObject& object);
    void DestroyComponent(Component& c);
    void PollAsyncLoads();
    /// Asks every system whether a due scene switch may happen at the end of this frame.
    bool SystemsReadyForSceneSwitch();
    void SwitchScene(const std::string& name, const SceneDefinition& def,
                     const std::shared_ptr<void>& prepared);
    void UnloadScene(Scene& scene);
    void CollectActivation(GameObject& object, std::vector<GameObject*>& order);

    static inline Engine* current_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t objectCount_ = 0;
    bool objectHoles_ = false;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    Scene* building_ = nullptr;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    HookList hooks_[4];
    std::vector<Component*> startQueue_;
    SequenceScheduler scheduler_;
    std::vector<Invocation> invocations_;
    std::vector<PendingDestroy> destroys_;
    std::vector<GameObject*> created_;
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0;
    std::string pendingLoad_;
    bool switchHeld_ = false;  // a due switch was held at the end of the last frame
    std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;
};

}  // namespace engine
