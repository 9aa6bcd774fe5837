// Frame-time and draw-count statistics of a desktop run, printed at exit by
// `--stats`: how long frames took (median, 95th, 99th percentile, worst) and
// how much the renderer drew each frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Percentiles of the recorded frame times, in milliseconds.
struct FrameTimeSummary {
    int64_t frames = 0;
    double p50 = 0, p95 = 0, p99 = 0, max = 0, mean = 0;
    double drawCallsPerFrame = 0;  // mean over the recorded frames
    double trianglesPerFrame = 0;  // mean over the recorded frames
};

class FrameStats {
  public:
    /// Records one presented frame: its duration in seconds and what it drew.
    void Record(double seconds, int64_t drawCalls, int64_t triangles);
    void Clear();
    int64_t frames() const { return frames_; }
    /// Nearest-rank percentiles (the p-th percentile is the smallest time that
    /// at least p % of the frames do not exceed), to the microsecond; the worst
    /// frame exactly. All zero with no frames.
    FrameTimeSummary Summary() const;
    /// The summary as the one line `--stats` prints.
    std::string Text() const;

  private:
    // Frames counted by whole microseconds, so that hours of frames take the same
    // room as a minute: a flat table below kShortMicros (nearly every frame), a
    // map for the rare longer ones.
    static constexpr uint32_t kShortMicros = 1u << 16;  // 65.5 ms
    double PercentileMs(double p) const;

    std::vector<uint32_t> shortFrames_;       // count per microsecond, made at the first frame
    std::map<uint32_t, int64_t> longFrames_;  // microseconds → count
    int64_t frames_ = 0;
    double sumMs_ = 0;
    double maxMs_ = 0;
    int64_t drawCalls_ = 0;
    int64_t triangles_ = 0;
};

}  // namespace engine
