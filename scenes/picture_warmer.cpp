// The warmer: a queue of paint jobs and up to four worker threads, made on the
// first job and stopped at exit (after the picture at hand). Finished pictures
// wait here until the main thread asks for them, since only it adds to the store.
#include "scenes/picture_warmer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/screen.h"
#include "scenes/gun_catalogue.h"

namespace scenes {
namespace {

struct Warmer {
    ~Warmer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            queue.clear();
        }
        work.notify_all();
        for (std::thread& t : workers) t.join();
    }

    bool Queued(const std::string& name) const {
        return std::any_of(queue.begin(), queue.end(), [&](const PictureJob& j) { return j.name == name; });
    }

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            PictureJob job = std::move(queue.front());
            queue.pop_front();
            painting.insert(job.name);
            lock.unlock();
            engine::Texture2D picture = job.paint();
            lock.lock();
            painting.erase(job.name);
            if (discard.erase(job.name)) continue;  // let go while it was painted
            finished.insert_or_assign(job.name, std::move(picture));
            done.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable work;  // a job was queued, or the game is ending
    std::condition_variable done;  // a job was finished
    std::deque<PictureJob> queue;
    std::set<std::string> painting;
    std::map<std::string, engine::Texture2D> finished;
    std::set<std::string> discard;    // being painted when they were let go
    std::set<std::string> stored;     // put in the store by the warmer (main thread only)
    std::set<std::string> handedOut;  // asked for since the scene at hand began to be built (main thread)
    std::vector<std::thread> workers;
    bool stopping = false;
};

Warmer& Warm() {
    // The gun sheet (and the weapons it points into) is made first, so that it is
    // destroyed after this: a gun card being painted at exit still reads it.
    GunCatalogue::All();
    static Warmer warmer;
    return warmer;
}

// The canvas's scale on this screen (menus are laid out for 1920 × 1080), at most 1.
float ScreenScale() {
    const float wide = static_cast<float>(engine::Screen::width) / 1920.0f;
    const float high = static_cast<float>(engine::Screen::height) / 1080.0f;
    const float s = std::min(wide, high);
    return s > 0 ? std::min(1.0f, s) : 1.0f;
}

// The picture at `scale` of its size: each pixel the mean of the ones it covers,
// weighted by their alpha, so that clear edges do not darken the colours.
engine::Texture2D Shrunk(engine::Texture2D big, float scale) {
    const int w = std::max(1, static_cast<int>(std::lround(big.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(big.height * scale)));
    if (w >= big.width || h >= big.height ||
        big.pixels.size() != static_cast<size_t>(big.width) * static_cast<size_t>(big.height) * 4)
        return big;
    // Everything but the pixels (a copy of those would keep the large picture's capacity).
    engine::Texture2D small;
    small.name = big.name;
    small.version = big.version;
    small.repeat = big.repeat;
    small.width = w;
    small.height = h;
    small.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
        const int y0 = y * big.height / h, y1 = std::max(y0 + 1, (y + 1) * big.height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * big.width / w, x1 = std::max(x0 + 1, (x + 1) * big.width / w);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &big.pixels[(static_cast<size_t>(sy) * big.width + sx) * 4];
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                }
            uint8_t* q = &small.pixels[(static_cast<size_t>(y) * w + x) * 4];
            if (a > 0) {
                q[0] = static_cast<uint8_t>(std::lround(r / a));
                q[1] = static_cast<uint8_t>(std::lround(g / a));
                q[2] = static_cast<uint8_t>(std::lround(b / a));
            }
            q[3] = static_cast<uint8_t>(std::lround(a / ((x1 - x0) * (y1 - y0))));
        }
    }
    return small;
}

// The job painting at the size its picture takes on this screen.
PictureJob SizedToScreen(PictureJob job) {
    const float scale = ScreenScale();
    if (scale >= 1.0f) return job;
    job.paint = [paint = std::move(job.paint), scale] { return Shrunk(paint(), scale); };
    return job;
}

engine::TextureHandle StoreAs(const std::string& name, engine::Texture2D picture) {
    picture.name = name;
    Warm().stored.insert(name);
    Warm().handedOut.insert(name);
    return engine::ImageStore::Add(std::move(picture));
}

}  // namespace

void PictureWarmer::Start(std::vector<PictureJob> jobs) {
    Warmer& w = Warm();
    {
        std::lock_guard lock(w.mutex);
        for (PictureJob& job : jobs) {
            w.discard.erase(job.name);  // one let go while it was painted is wanted again
            if (engine::ImageStore::Find(job.name).valid() || w.Queued(job.name) ||
                w.painting.count(job.name) || w.finished.count(job.name))
                continue;
            w.queue.push_back(SizedToScreen(std::move(job)));
        }
        // A few painters side by side: the pictures are independent, and the menus are idle meanwhile.
        const size_t wanted = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
        while (w.workers.size() < wanted && !w.queue.empty()) w.workers.emplace_back([&w] { w.Work(); });
    }
    w.work.notify_all();
}

engine::TextureHandle PictureWarmer::TakeReady(const std::string& name) {
    Warmer& w = Warm();
    if (engine::TextureHandle h = engine::ImageStore::Find(name); h.valid()) {
        w.handedOut.insert(name);
        return h;
    }
    std::unique_lock lock(w.mutex);
    auto it = w.finished.find(name);
    if (it == w.finished.end()) return {};
    engine::Texture2D picture = std::move(it->second);
    w.finished.erase(it);
    lock.unlock();
    return StoreAs(name, std::move(picture));
}

bool PictureWarmer::Pending(const std::string& name) {
    Warmer& w = Warm();
    std::lock_guard lock(w.mutex);
    return w.Queued(name) || w.painting.count(name) > 0;
}

engine::TextureHandle PictureWarmer::Get(const PictureJob& job) {
    if (engine::TextureHandle h = TakeReady(job.name); h.valid()) return h;
    Warmer& w = Warm();
    std::unique_lock lock(w.mutex);
    // Still queued: painted here rather than waited for.
    auto queued =
        std::find_if(w.queue.begin(), w.queue.end(), [&](const PictureJob& j) { return j.name == job.name; });
    if (queued != w.queue.end()) w.queue.erase(queued);
    w.discard.erase(job.name);  // wanted after all
    w.done.wait(lock, [&] { return w.painting.count(job.name) == 0; });
    if (auto it = w.finished.find(job.name); it != w.finished.end()) {
        engine::Texture2D picture = std::move(it->second);
        w.finished.erase(it);
        lock.unlock();
        return StoreAs(job.name, std::move(picture));
    }
    lock.unlock();
    return StoreAs(job.name, SizedToScreen(job).paint());
}

void PictureWarmer::LetGo(const std::vector<std::string>& keep) {
    Warmer& w = Warm();
    std::set<std::string> kept;
    for (const std::string& name : w.stored) {
        if (std::find(keep.begin(), keep.end(), name) != keep.end()) {
            kept.insert(name);
            continue;
        }
        if (engine::TextureHandle h = engine::ImageStore::Find(name); h.valid())
            engine::ImageStore::Forget(h);
    }
    w.stored = std::move(kept);
    std::lock_guard lock(w.mutex);
    w.queue.clear();
    w.finished.clear();
    w.discard.insert(w.painting.begin(), w.painting.end());
}

void PictureWarmer::SceneBuildBegins() {
    Warm().handedOut.clear();
}

void PictureWarmer::LetGoUnused(const std::set<uint32_t>& shown, const std::set<std::string>& wanted) {
    Warmer& w = Warm();
    for (auto it = w.stored.begin(); it != w.stored.end();) {
        const engine::TextureHandle h = engine::ImageStore::Find(*it);
        if (h.valid() && (shown.count(h.id) || wanted.count(*it) || w.handedOut.count(*it))) {
            ++it;
            continue;
        }
        if (h.valid()) engine::ImageStore::Forget(h);
        it = w.stored.erase(it);
    }
}

}  // namespace scenes
