// A subsystem that takes part in the frame (input, widgets, physics, audio,
// drawing). The core knows nothing of them beyond this interface, so the
// headless run and the desktop run differ only in the systems they add.
#pragma once

namespace engine {

class Scene;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    /// First thing in a frame: read the backend's input.
    virtual void PollInput() {}
    /// After input: pointer dispatch to widgets (button handlers run here).
    virtual void DispatchUI() {}
    /// After each fixed step's FixedUpdate: the physics step and its callbacks.
    virtual void FixedStep(float /*dt*/) {}
    /// After LateUpdate: draw, play sound, and run the OnGUI pass.
    virtual void Render() {}
    /// A scene switch is due at the end of this frame. False holds it to a
    /// later frame: the window first covers the moving picture, so that the
    /// old scene's teardown and the new one's build are not seen as a freeze.
    /// Asked once per frame while the switch waits.
    virtual bool ReadyForSceneSwitch() { return true; }
    /// A scene is about to lose all its objects.
    virtual void SceneUnloading(Scene& /*scene*/) {}
    /// A new scene's objects exist and have woken.
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
