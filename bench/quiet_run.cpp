// The level benchmarks' quiet start and end (see quiet_run.h).
#include "bench/quiet_run.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/prefs/prefs.h"
#include "engine/services/services.h"
#include "fps/hooks.h"
#include "game/ads/ads_manager.h"
#include "game/enemies/enemy_hooks.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "scenes/scene_lists.h"

namespace bench {

// Puts process-wide engine and game state into a known condition before a level benchmark. The
// hook and scene list order matters: registerMore runs before SelectListFor, so startScene can be
// a scene that the benchmark itself registered.
QuietRun::QuietRun(const char* startScene, const std::function<void()>& registerMore) {
    engine::Log::SetStderr(false);
    engine::Prefs::SetStore(nullptr);
    engine::Services::UseHeadless(true);
    engine::Random::InitState(5);
    _Constants::ResetSessionState();
    _EventManager::ClearAll();
    fps::Hooks::Reset();
    EnemyHooks::Reset();
    scenes::RegisterGameScenes();
    if (registerMore) registerMore();
    engine::SceneRegistry::SelectListFor(startScene);
}

// The preference store, headless services and random state stay as the constructor set them, so a
// later run in this process inherits them.
QuietRun::~QuietRun() {
    AdsManager::bannerView.reset();
    AdsManager::interstitial.reset();
    fps::Hooks::Reset();
    EnemyHooks::Reset();
    engine::Log::SetStderr(true);
}

}  // namespace bench
