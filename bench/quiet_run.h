// A quiet, repeatable start for the benchmarks that load whole levels: no log
// on stderr, no preferences on disk, headless services, fixed randomness,
// fresh session statics, events and hooks, the game's scenes registered and
// the scene list of the scene to load picked. Ending it drops the ad views a
// level made and clears the hooks again.
#pragma once

#include <functional>

namespace bench {

class QuietRun {
  public:
    /// Picks the scene list that holds `startScene`; `registerMore` adds the benchmark's own
    /// scenes to the lists first.
    explicit QuietRun(const char* startScene, const std::function<void()>& registerMore = {});
    ~QuietRun();
    QuietRun(const QuietRun&) = delete;
    QuietRun& operator=(const QuietRun&) = delete;
};

}  // namespace bench
