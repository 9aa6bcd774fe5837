// What `--stats` reports of a headless run at exit: how long each frame took
// on the wall clock (loading frames included), the resident memory after the
// first level, in the last level played and at the end and its peak, and how many objects were alive
// each time a scene started — the figures a long autoplay run is judged by.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/desktop/frame_stats.h"

namespace ridgefire {

class RunStats {
  public:
    /// Call after each frame with its wall-clock length in seconds.
    void FrameDone(double seconds);
    /// The lines printed at exit; the frame times only where the window does not print its own.
    std::vector<std::string> Lines(bool withFrameTimes) const;

    /// Resident and peak resident memory of this process in bytes, from /proc; 0 where unknown.
    static int64_t ResidentBytes();
    static int64_t PeakResidentBytes();

  private:
    struct SceneStarts {
        int count = 0;
        size_t first = 0, last = 0, most = 0;
        int64_t mostResident = 0;  // the highest resident size sampled while it was the scene
    };
    void SceneStarted(const std::string& name, bool wasLevel);
    std::string ResidentLine() const;

    engine::FrameStats frames_;
    double worstSeconds_ = 0;
    std::string worstFrame_ = "none";
    int handle_ = 0;
    std::string scene_;
    uint64_t framesDone_ = 0;
    bool inLevel_ = false;
    int levelsLeft_ = 0;
    int64_t afterFirstLevel_ = 0;  // the highest resident size sampled in the level after the first
    // The highest resident size sampled in the level playing (or last played) since
    // the first, and in the latest of them that has a sample.
    int64_t levelResident_ = 0;
    int64_t lastLevelResident_ = 0;
    std::vector<std::string> order_;
    std::map<std::string, SceneStarts> starts_;
};

}  // namespace ridgefire
