// The monkey: a seeded stream of random player input (taps anywhere, held
// buttons, drags, keys with the back key, mouse look, gamepad sticks and
// buttons) fed through the input queue across every scene of a scene list,
// to shake out crashes. `ridgefire --monkey N` runs one; it never calls into
// game components, only into the input queue and the scene loader.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Engine;

/// How a monkey run goes. The defaults are what `--monkey` uses.
struct MonkeyOptions {
    uint64_t seed = 1;
    /// Real seconds per frame; the monkey steps the engine itself, so a game
    /// paused by a dialog (time scale 0) still gets frames and events.
    float frameSeconds = 1.0f / 60.0f;
    /// After this many events the next scene of the list is loaded by name.
    int eventsPerScene = 200;
    /// Frames run after each event: 1 up to this many.
    int maxFramesBetween = 3;
    /// The scenes to go through, in order; empty means the active scene list.
    std::vector<std::string> scenes;
};

/// What a run did. `events`, `frames` and `digest` depend only on the seed,
/// the options and the number of events (the monkey never looks at the
/// screen); `scenesSeen` and `quitRequests` follow what the game did with it.
struct MonkeyReport {
    uint64_t seed = 0;
    long long events = 0;
    long long frames = 0;
    /// FNV-1a over every input event queued, every frame step and every scene
    /// load the monkey asked for, in order.
    uint64_t digest = 0;
    std::vector<std::string> scenesSeen;  // active scenes after some frame, in first-seen order
    int quitRequests = 0;                 // the game asked to quit; the monkey lowered the flag and went on
    double seconds = 0;                   // wall-clock time of the run
};

class MonkeyDriver {
  public:
    /// `engine` must outlive the driver. The scene list is read here (see
    /// MonkeyOptions::scenes); the monkey later loads only those names.
    MonkeyDriver(Engine& engine, MonkeyOptions options);
    ~MonkeyDriver();
    MonkeyDriver(const MonkeyDriver&) = delete;
    MonkeyDriver& operator=(const MonkeyDriver&) = delete;

    /// Feeds `events` events with their frames, then lets go of everything
    /// still held and runs two more frames. `stop` (may be empty) is asked
    /// after every frame; true ends the run early, still letting go.
    const MonkeyReport& Run(long long events, const std::function<bool()>& stop = {});

    const MonkeyReport& report() const { return report_; }
    /// Three lines ("monkey: ...") naming the seed, the scenes seen, the
    /// counts, the digest as 16 hex digits and the events per second.
    std::string Summary() const;

  private:
    // Something the monkey pressed and lets go of on a later frame.
    struct Held {
        int kind = 0;  // finger, mouse button, key, gamepad button or gamepad axis
        int code = 0;
        Vector2 at{0, 0};
        long long releaseFrame = 0;
    };

    void Event();
    void Frames(int count);
    void RunFrame();
    void ReleaseDue();
    void LetGoOfEverything();
    void NextScene();

    // Queue one input event and fold it into the digest.
    void Hash(uint64_t value);
    void HashFloat(float value);
    void TouchBegin(int finger, Vector2 at);
    void TouchMove(int finger, Vector2 at);
    void TouchEnd(int finger, Vector2 at);
    void TouchCancel(int finger);
    void MouseMove(Vector2 at);
    void MouseButton(int button, bool down);
    void Key(int key, bool down);
    void PadButton(int button, bool down);
    void PadAxis(int axis, float value);

    // The monkey's own generator (xoshiro256**): the game's Random is left to the game,
    // so what the game draws does not change what the monkey does.
    uint64_t Next();
    int Below(int n);
    float Unit();
    Vector2 RandomPoint();
    int FreeFinger();
    int PickKey();
    bool IsHeld(int kind, int code) const;
    void Release(const Held& h);
    void Hold(int kind, int code, Vector2 at, int frames);

    Engine& engine_;
    MonkeyOptions options_;
    std::string list_;
    std::vector<std::string> scenes_;
    size_t sceneIndex_ = 0;
    std::vector<Held> held_;
    bool padConnected_ = false;
    const std::function<bool()>* stop_ = nullptr;
    bool stopped_ = false;
    std::string lastScene_;
    MonkeyReport report_;
    uint64_t state_[4] = {};
};

}  // namespace engine
