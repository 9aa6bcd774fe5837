// The game clock: frame and fixed-step times, the time scale that pauses a
// level (0 while a dialog is up) and the real-time clock that keeps running.
// The engine's frame loop writes these; the game reads them and sets timeScale.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    /// Game seconds of this frame (real frame time × timeScale); fixedDeltaTime inside FixedUpdate.
    static inline float deltaTime = 0;
    /// Real seconds of this frame (clamped to maximumDeltaTime).
    static inline float unscaledDeltaTime = 0;
    /// Game clock, seconds since start; stands still at time scale 0.
    static inline double time = 0;
    static inline double unscaledTime = 0;
    /// Real seconds since start (headless runs count frames of the fixed frame time).
    static inline double realtimeSinceStartup = 0;
    /// Game clock of the current fixed step.
    static inline double fixedTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    /// A frame never counts more real time than this.
    static inline float maximumDeltaTime = 0.1f;
    /// 1 runs the game at normal speed, 0 stops game time. Negative values count as 0.
    static inline float timeScale = 1;
    static inline int64_t frameCount = 0;
    /// True while the engine runs FixedUpdate and the physics step.
    static inline bool inFixedTimeStep = false;

    /// Back to the values of a fresh start (a new engine or a test).
    static void Reset();
};

}  // namespace engine
