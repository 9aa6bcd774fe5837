// Frame statistics: kept as a list of frame times so that percentiles are exact.
#include "engine/desktop/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::Record(double seconds, int64_t drawCalls, int64_t triangles) {
    times_.push_back(static_cast<float>(seconds * 1000.0));
    drawCalls_ += drawCalls;
    triangles_ += triangles;
}

void FrameStats::Clear() {
    times_.clear();
    drawCalls_ = 0;
    triangles_ = 0;
}

FrameTimeSummary FrameStats::Summary() const {
    FrameTimeSummary s;
    if (times_.empty()) return s;
    std::vector<float> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    auto rank = [&](double p) {
        size_t r = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(n)));
        return static_cast<double>(sorted[std::clamp<size_t>(r, 1, n) - 1]);
    };
    s.frames = static_cast<int64_t>(n);
    s.p50 = rank(50);
    s.p95 = rank(95);
    s.p99 = rank(99);
    s.max = sorted.back();
    double sum = 0;
    for (float t : sorted) sum += t;
    s.mean = sum / static_cast<double>(n);
    s.drawCallsPerFrame = static_cast<double>(drawCalls_) / static_cast<double>(n);
    s.trianglesPerFrame = static_cast<double>(triangles_) / static_cast<double>(n);
    return s;
}

std::string FrameStats::Text() const {
    FrameTimeSummary s = Summary();
    return fmt::format(
        "frames {}: frame time p50 {:.2f} ms, p95 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms "
        "(mean {:.2f} ms, {:.1f} fps); {:.0f} draw calls and {:.0f} triangles per frame",
        s.frames, s.p50, s.p95, s.p99, s.max, s.mean, s.mean > 0 ? 1000.0 / s.mean : 0.0, s.drawCallsPerFrame,
        s.trianglesPerFrame);
}

}  // namespace engine
