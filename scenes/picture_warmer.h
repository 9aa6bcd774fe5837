// Menu pictures painted ahead on worker threads, so that no screen stalls on
// its first frame painting them: the main menu starts the gun shop's cards and
// the mode pictures while it shows, level selection its covers as it opens.
// A screen asks for a picture without waiting (it shows a plain panel until the
// picture is ready), or waits for it where it cannot do without.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/image_store.h"

namespace scenes {

/// A picture the warmer can paint: its store name and the painting, which must
/// touch no engine state (it runs on a worker). The texture it returns is stored
/// under `name`, whatever name it carries.
struct PictureJob {
    std::string name;
    std::function<engine::Texture2D()> paint;
};

class PictureWarmer {
  public:
    /// Queues every job whose picture the store lacks and that is not queued,
    /// being painted or painted already; up to four workers paint the queue.
    /// Main thread.
    static void Start(std::vector<PictureJob> jobs);
    /// The picture when it is stored or a worker has finished it (it is stored
    /// now); an empty handle while it is queued or being painted, or when no job
    /// has that name. Main thread; never waits.
    static engine::TextureHandle TakeReady(const std::string& name);
    /// True while a job of that name is queued or being painted.
    static bool Pending(const std::string& name);
    /// The picture, now: stored, finished, taken from the queue and painted here,
    /// waited for while a worker paints it, or painted here with `job` when the
    /// warmer has never heard of it. Main thread.
    static engine::TextureHandle Get(const PictureJob& job);
    /// Lets every picture the warmer made go from the store (a level starts: the
    /// menus' pictures are not drawn again before the next menu, which paints them
    /// anew), except those named in `keep`; drops the queue and the finished
    /// pictures not yet taken, and the ones being painted when they are done.
    /// Main thread.
    static void LetGo(const std::vector<std::string>& keep);
    /// The scene at hand goes and the next one is built: what the warmer hands
    /// out from now on is the next scene's. Main thread.
    static void SceneBuildBegins();
    /// Lets go of every picture the warmer stored that is not on a widget
    /// (`shown`, by handle), not asked for by one still waiting for it (`wanted`,
    /// by name) and not handed out since SceneBuildBegins (a screen may hold a
    /// sprite for later, as the promotions' rotation does): a scene has just been
    /// built, and a picture none of the loaded scenes uses is painted again by
    /// the next one that does. Main thread.
    static void LetGoUnused(const std::set<uint32_t>& shown, const std::set<std::string>& wanted);
};

}  // namespace scenes
