// Runs a parsed play script against the running engine: taps and holds go in
// as touches through the pointer dispatch, keys through the input queue, and
// each expect-… line is checked against what a player or the store would see.
// In a window run every frame is also shown, and screenshot lines keep it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/script/script.h"

namespace engine {

class Engine;
class Selectable;

/// Who plays for a script's play-until lines: a player driving the same input
/// the script does (the game hands in its autoplay bot).
class ScriptPilot {
  public:
    virtual ~ScriptPilot() = default;
    /// Takes the controls, to play until `goal` ("level-complete" or "level-failed").
    virtual void Begin(const std::string& goal) = 0;
    /// Queues this frame's input (before the frame runs); true once the goal is met.
    virtual bool Step(float seconds) = 0;
    /// Lets go of every key, button and finger.
    virtual void End() = 0;
};

/// The window a script runs in, when the run has one (the desktop hands in its own).
class ScriptDisplay {
  public:
    virtual ~ScriptDisplay() = default;
    /// Runs one frame of `seconds` of game time: the window's events before
    /// it, the picture shown after it. False once the window was closed.
    virtual bool Frame(float seconds) = 0;
    /// Writes the last shown frame to `path` as PNG; false with the cause in `why`.
    virtual bool Screenshot(const std::string& path, std::string& why) = 0;
};

class ScriptRunner {
  public:
    /// `frameSeconds` is the fixed frame time the run steps with; `pilot` (may be
    /// null: play-until lines then fail) plays the play-until lines and must
    /// outlive the runner. `display` (null: a headless run, whose screenshot
    /// lines fail) shows the frames and must outlive the runner too.
    ScriptRunner(Engine& engine, float frameSeconds, ScriptPilot* pilot = nullptr,
                 ScriptDisplay* display = nullptr);
    ~ScriptRunner();

    /// Runs every command in order; stops at the first failure. True when all passed.
    bool Run(const std::vector<ScriptCommand>& commands);
    /// Runs one command; false (with failure() set) when it failed.
    bool Step(const ScriptCommand& command);

    /// "line 12: expect-text priceText 500: expected '500', found '300'".
    const std::string& failure() const { return failure_; }
    int failedLine() const { return failedLine_; }

  private:
    bool Fail(const ScriptCommand& c, const std::string& message);
    void RunFrames(long long n);
    bool Screenshot(const ScriptCommand& c);
    bool SetDate(const ScriptCommand& c);
    Selectable* FindSelectable(const ScriptCommand& c, const char* kind, bool needInteractable);
    bool TapAt(const ScriptCommand& c, Selectable& target);
    bool Tap(const ScriptCommand& c);
    bool Hold(const ScriptCommand& c);
    bool Release(const ScriptCommand& c);
    bool Toggle(const ScriptCommand& c);
    bool Slide(const ScriptCommand& c);
    bool Key(const ScriptCommand& c);
    bool ExpectActive(const ScriptCommand& c, bool wantActive);
    bool ExpectText(const ScriptCommand& c);
    bool Look(const ScriptCommand& c);
    bool ExpectAngle(const ScriptCommand& c);
    bool ExpectPosition(const ScriptCommand& c);
    bool WaitActive(const ScriptCommand& c);
    bool PlayUntil(const ScriptCommand& c);
    bool ExpectPref(const ScriptCommand& c);
    bool ExpectLog(const ScriptCommand& c);
    bool SetPref(const ScriptCommand& c);
    bool Pad(const ScriptCommand& c);
    bool Stick(const ScriptCommand& c);
    bool Drag(const ScriptCommand& c);
    bool ExpectNumber(const ScriptCommand& c);
    bool Remember(const ScriptCommand& c);
    bool ExpectChange(const ScriptCommand& c);
    /// The value of an expect-number probe, or false with the reason in `why`.
    bool Probe(const std::string& probe, double& value, std::string& why);

    Engine& engine_;
    float frameSeconds_;
    ScriptPilot* pilot_;
    ScriptDisplay* display_;
    bool windowClosed_ = false;  // the player closed the window: no more frames run
    std::unique_ptr<LogCapture> log_;
    size_t logMark_ = 0;
    std::map<std::string, double> remembered_;  // remember PROBE → its value then
    std::map<std::string, int> heldFingers_;    // hold NAME → the finger still down
    int nextFinger_ = 100;                      // script fingers stay clear of real ones
    std::string failure_;
    int failedLine_ = 0;
};

/// Runs the commands of the script read from `path`; prints the failure to
/// stderr. Returns 0 when every line passed, 1 when a line failed.
int RunScript(Engine& engine, const std::vector<ScriptCommand>& commands, const std::string& path,
              float frameSeconds, ScriptPilot* pilot = nullptr, ScriptDisplay* display = nullptr);

/// Reads and runs the script at `path` headless; prints the failure to
/// stderr. Returns 0 when every line passed, 1 when a line failed, 2 when
/// the file cannot be read or parsed.
int RunScriptFile(Engine& engine, const std::string& path, float frameSeconds, ScriptPilot* pilot = nullptr);

}  // namespace engine
