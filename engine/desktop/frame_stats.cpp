// Frame statistics: frame times counted per microsecond, so percentiles are
// exact to the microsecond and a run of hours needs no more memory than a short one.
#include "engine/desktop/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::Record(double seconds, int64_t drawCalls, int64_t triangles) {
    const double ms = std::max(0.0, seconds * 1000.0);
    // Capped at 4.0e9 microseconds (4,000 seconds) so that the cast fits uint32_t, whose largest
    // value is 4,294,967,295. The sum and the maximum below use the time before rounding and
    // capping.
    const double micros = std::min(std::round(ms * 1000.0), 4.0e9);
    const auto us = static_cast<uint32_t>(micros);
    if (us < kShortMicros) {
        if (shortFrames_.empty()) shortFrames_.assign(kShortMicros, 0);
        ++shortFrames_[us];
    } else {
        ++longFrames_[us];
    }
    ++frames_;
    sumMs_ += ms;
    maxMs_ = std::max(maxMs_, ms);
    drawCalls_ += drawCalls;
    triangles_ += triangles;
}

void FrameStats::Clear() {
    shortFrames_.clear();
    longFrames_.clear();
    frames_ = 0;
    sumMs_ = maxMs_ = 0;
    drawCalls_ = 0;
    triangles_ = 0;
}

// Walks the counts from the shortest time up until the rank is reached. Needs at least one frame,
// or the clamp's bounds would cross; Summary returns early for that reason. With 10 frames, p50 is
// the 5th shortest, and p95 rounds 9.5 up to the 10th.
double FrameStats::PercentileMs(double p) const {
    const auto rank = std::clamp<int64_t>(
        static_cast<int64_t>(std::ceil(p / 100.0 * static_cast<double>(frames_))), 1, frames_);
    int64_t seen = 0;
    for (size_t us = 0; us < shortFrames_.size(); ++us) {
        seen += shortFrames_[us];
        if (seen >= rank) return static_cast<double>(us) / 1000.0;
    }
    // The map iterates in ascending order and its keys start at kShortMicros, so the running count
    // simply carries on from the flat table.
    for (const auto& [us, count] : longFrames_) {
        seen += count;
        if (seen >= rank) return static_cast<double>(us) / 1000.0;
    }
    return maxMs_;
}

FrameTimeSummary FrameStats::Summary() const {
    FrameTimeSummary s;
    if (frames_ == 0) return s;
    const auto n = static_cast<double>(frames_);
    s.frames = frames_;
    s.p50 = PercentileMs(50);
    s.p95 = PercentileMs(95);
    s.p99 = PercentileMs(99);
    s.max = maxMs_;
    s.mean = sumMs_ / n;
    s.drawCallsPerFrame = static_cast<double>(drawCalls_) / n;
    s.trianglesPerFrame = static_cast<double>(triangles_) / n;
    return s;
}

std::string FrameStats::Text() const {
    FrameTimeSummary s = Summary();
    // The mean can be 0 with frames recorded, when each had a duration of zero or less, so the fps
    // figure is guarded against dividing by it.
    return fmt::format(
        "frames {}: frame time p50 {:.2f} ms, p95 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms "
        "(mean {:.2f} ms, {:.1f} fps); {:.0f} draw calls and {:.0f} triangles per frame",
        s.frames, s.p50, s.p95, s.p99, s.max, s.mean, s.mean > 0 ? 1000.0 / s.mean : 0.0, s.drawCallsPerFrame,
        s.trianglesPerFrame);
}

}  // namespace engine
