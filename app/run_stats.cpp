// Frame times through the desktop backend's percentile counter; memory from
// /proc/self/status; live objects from the engine's object count.
#include "app/run_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "scenes/scene_lists.h"

namespace ridgefire {
namespace {

// A "Vm...:  1234 kB" line of /proc/self/status, in bytes.
int64_t StatusField(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    // Reads the first word of each line. The colon belongs to that word, so callers must pass it
    // too, as in "VmRSS:".
    while (status >> key) {
        if (key == field) {
            int64_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
        // Drops the rest of the line, so that the next read starts at a key again.
        status.ignore(1 << 16, '\n');
    }
    // Reached when the file can't be opened or has no such field.
    return 0;
}

double Mebibytes(int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int64_t RunStats::ResidentBytes() {
    return StatusField("VmRSS:");
}
int64_t RunStats::PeakResidentBytes() {
    return StatusField("VmHWM:");
}

void RunStats::FrameDone(double seconds) {
    frames_.Record(seconds, 0, 0);
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    const bool started = scene.handle() != handle_;
    if (seconds > worstSeconds_) {
        worstSeconds_ = seconds;
        worstFrame_ = (started ? "the frame that started " : "a frame of ") + scene.name();
    }
    // Resident size now and then (reading it every frame would cost more than some frames).
    if (!scene_.empty() && ++framesDone_ % 32 == 0) {
        const int64_t resident = ResidentBytes();
        SceneStarts& s = starts_[scene_];
        s.mostResident = std::max(s.mostResident, resident);
        if (inLevel_ && levelsLeft_ == 1) afterFirstLevel_ = std::max(afterFirstLevel_, resident);
        if (inLevel_ && levelsLeft_ >= 1) {
            levelResident_ = std::max(levelResident_, resident);
            lastLevelResident_ = levelResident_;
        }
    }
    if (!started) return;
    handle_ = scene.handle();
    scene_ = scene.name();
    const bool wasLevel = inLevel_;
    inLevel_ = scenes::IsLevelScene(scene.name());
    if (inLevel_) levelResident_ = 0;
    SceneStarted(scene.name(), wasLevel);
}

void RunStats::SceneStarted(const std::string& name, bool wasLevel) {
    // The figure after the first level is the highest one sampled while the
    // next level played, not one taken as a menu opens: menus paint their
    // pictures on workers as they open and let them go while a level plays, so
    // a menu's first frame catches a figure that depends on how far the painting
    // got. A level against a level compares like with like.
    if (wasLevel) ++levelsLeft_;
    const size_t live = engine::Object::LiveCount();
    SceneStarts& s = starts_[name];
    if (s.count == 0) {
        order_.push_back(name);
        s.first = live;
    }
    ++s.count;
    s.last = live;
    if (live > s.most) s.most = live;
}

// A run that never played a level after its first (one started in a level,
// say) has no figure after the first level: the line says so rather than print
// a zero. The last level's figure is the one to hold against it: the figure at
// the end depends on where the run was cut off, and one cut off in a menu, or
// while the next level loads beside it, reads several MiB above any level.
std::string RunStats::ResidentLine() const {
    const double end = Mebibytes(ResidentBytes()), peak = Mebibytes(PeakResidentBytes());
    if (afterFirstLevel_ == 0)
        return fmt::format(
            "stats: resident {:.1f} MiB at the end, peak {:.1f} MiB (no level was played after the "
            "first, so no figure after it)",
            end, peak);
    return fmt::format(
        "stats: resident {:.1f} MiB after the first level, {:.1f} MiB in the last level, {:.1f} MiB at the "
        "end, peak {:.1f} MiB",
        Mebibytes(afterFirstLevel_), Mebibytes(lastLevelResident_), end, peak);
}

std::vector<std::string> RunStats::Lines(bool withFrameTimes) const {
    std::vector<std::string> lines;
    if (withFrameTimes) {
        const engine::FrameTimeSummary f = frames_.Summary();
        lines.push_back(
            fmt::format("stats: {} frames headless, wall clock per frame: p50 {:.3f} ms, p95 {:.3f} ms, "
                        "p99 {:.3f} ms, max {:.2f} ms (mean {:.3f} ms); the longest was {}",
                        f.frames, f.p50, f.p95, f.p99, f.max, f.mean, worstFrame_));
    } else {
        lines.push_back(
            fmt::format("stats: the longest frame ({:.1f} ms) was {}", worstSeconds_ * 1000, worstFrame_));
    }
    lines.push_back(ResidentLine());
    for (const std::string& name : order_) {
        const SceneStarts& s = starts_.at(name);
        lines.push_back(
            fmt::format("stats: {} started {} times; live objects first {}, last {}, most {}; "
                        "resident at most {:.1f} MiB",
                        name, s.count, s.first, s.last, s.most, Mebibytes(s.mostResident)));
    }
    return lines;
}

}  // namespace ridgefire
