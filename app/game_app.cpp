// The run: data folder, log file, store, engine, start scene and frame loop.
#include "app/game_app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <random>

#include <fmt/format.h>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/script_bot_pilot.h"
#include "app/run_stats.h"
#include "app/save_notice.h"
#include "app/settings_wiring.h"
#include "app/tool_scenes.h"
#include "app/window_script_display.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/printable_text.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/desktop/desktop_platform.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/data_folder_lock.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/settings.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/render/render_world.h"
#include "engine/script/monkey_driver.h"
#include "engine/script/script_runner.h"
#include "engine/services/analytics.h"
#include "engine/services/application.h"
#include "engine/services/notifications.h"
#include "engine/services/services.h"
#include "engine/services/services_system.h"
#include "engine/ui/ui_system.h"
#include "game/state/event_manager.h"
#include "game/state/saved_progress_repair.h"
#include "scenes/scene_lists.h"
#include "scenes/unused_picture_release.h"

#include "game/ads/ad_networks.h"
#include "game/level/game_ui_manager.h"

namespace ridgefire {
namespace {

// Carries one run from its parsed settings to an exit status. Run prepares the log level, data
// folder, log file and store; RunLoop then picks the scene list, builds the engine with window or
// headless systems, loads the start scene and hands over to a script, the monkey driver or the
// plain frame loop. That loop knows its surroundings only through the callables of a FrameSource,
// so the same code serves both kinds of run. This flag links the signal handler to the loops,
// which poll it instead of being interrupted.
std::atomic<bool> stopFlag{false};

void OnStopSignal(int) {
    stopFlag.store(true);
}

// Random input over every scene of the list; the summary goes to stdout.
int RunMonkey(engine::Engine& engine, const CommandLine& cl) {
    engine::MonkeyOptions options;
    options.seed = cl.seed ? *cl.seed : std::random_device{}();
    options.frameSeconds = cl.fixedDt;
    InstallStopSignals();
    engine::MonkeyDriver monkey(engine, options);
    // RunLoop comes here only when cl.monkey is set, so it can be dereferenced. The callback lets
    // a stop signal end the run before all events are fed.
    monkey.Run(*cl.monkey, [] { return StopRequested(); });
    std::printf("%s\n", monkey.Summary().c_str());
    std::fflush(stdout);
    return kExitOk;
}

// The bot plays until its stop condition, the frame count, a stop signal or a quit.
// Where frames come from: a fixed step with nothing to show (headless), or the
// window's real frame time with events before and presenting after.
struct FrameSource {
    std::function<bool()> pump = [] { return true; };
    // Has no default, unlike the other two: it must be set before RunFrames, because calling an
    // empty std::function throws.
    std::function<float()> seconds;
    std::function<void()> present = [] {};
};

bool KeepRunning(long long frame, const CommandLine& cl) {
    // frame counts the frames already done: with --frames 3, frames 0, 1 and 2 run and the check
    // stops at 3.
    if (cl.frames && frame >= *cl.frames) return false;
    return !StopRequested() && !engine::Application::IsQuitRequested();
}

int RunFrames(engine::Engine& engine, const CommandLine& cl, FrameSource& source, RunStats* stats) {
    std::unique_ptr<AutoplayBot> bot;
    if (cl.autoplay) {
        AutoplayBot::Options options;
        options.stop = cl.until;
        bot = std::make_unique<AutoplayBot>(engine, options);
    }
    for (long long frame = 0; KeepRunning(frame, cl); ++frame) {
        if (!source.pump()) break;
        const float dt = source.seconds();
        const auto start = std::chrono::steady_clock::now();
        if (bot) bot->Step(dt);
        engine.Frame(dt);
        source.present();
        if (stats)
            stats->FrameDone(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (bot && bot->finished()) break;
    }
    return kExitOk;
}

// A time scale of 0 counts as not in play, so losing the window while the game clock is stopped
// doesn't invoke GamePaused.
bool LevelInPlay() {
    return scenes::IsLevelScene(engine::SceneManager::GetActiveScene().name()) && engine::Time::timeScale > 0;
}

}  // namespace

void OnWindowFocusLost() {
    if (!LevelInPlay()) return;
    // Nobody pressed pause: the dialog comes up without the pause button's ad.
    if (_GameUIManager* dialogs = _GameUIManager::instance.get()) dialogs->PauseWithoutAd();
}

void InstallStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool StopRequested() {
    return stopFlag.load();
}

void RegisterAllScenes() {
    scenes::RegisterGameScenes();
    RegisterToolScenes();
}

void AddGameSystems(engine::Engine& engine) {
    engine.AddSystem(std::make_unique<engine::ServicesSystem>());
    // Made up front: creating them on the first collider or agent costs the first level load a few ms.
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine.AddSystem(std::make_unique<engine::NavSystem>());
    engine.AddSystem(std::make_unique<scenes::UnusedPictureRelease>());  // menu pictures no screen shows go
}

void AddHeadlessSystems(engine::Engine& engine) {
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine.AddSystem(std::make_unique<engine::UISystem>());
    engine.AddSystem(std::make_unique<engine::RenderWorld>());
    engine.AddSystem(std::make_unique<engine::AudioSystem>());  // the null backend: nothing is heard
    AddGameSystems(engine);
}

int GameApp::Run() {
    if (!cl_.script.empty() && !LoadScript()) return kExitUsage;
    // The terminal shows warnings and errors unless asked for more; the log
    // file in the data folder keeps the information lines too.
    engine::LogLevel level = engine::LogLevel::Warning;
    engine::Log::ParseLevel(cl_.logLevel, level);
    engine::Log::SetLevel(level);
    engine::Log::SetFileLevel(engine::LogLevel::Info);

    // Printing the store or the reminders only reads: no folder is made and
    // nothing is locked, so it works beside a running game.
    if (cl_.prefsDump) return DumpPrefs();
    if (cl_.notifications) return PrintNotifications();

    std::string folderError;
    const std::optional<std::filesystem::path> prepared =
        engine::DataFolder::Prepare(cl_.dataDir, folderError);
    if (!prepared) {
        // Playing on would keep nothing: say so before any window opens.
        std::fprintf(stderr, "ridgefire: %s\n", engine::PrintableText(folderError).c_str());
        return kExitUsage;
    }
    const std::filesystem::path& folder = *prepared;
    // Before anything is written to the folder (the log included).
    engine::DataFolderLock lock;
    std::string lockCause;
    const engine::DataFolderLock::Result locked = lock.Acquire(folder, lockCause);
    if (locked == engine::DataFolderLock::Result::InUse) {
        std::fprintf(
            stderr,
            "ridgefire: the data folder %s is in use by another copy of the game; close it first, or "
            "give this one its own folder with --data-dir\n",
            engine::PrintableText(folder.string()).c_str());
        return kExitUsage;
    }

    engine::Log::OpenFile((folder / "ridgefire.log").string());
    OpenStore(folder, locked == engine::DataFolderLock::Result::NotWritable ? lockCause : std::string());
    engine::Services::UseHeadless(cl_.headless);
    engine::Analytics::SetFolder(folder);
    // The house ad networks as this machine's ads.conf sets them (forced ads off without one).
    ads::AdNetworks::UseHouse(ads::AdSettings::LoadFrom(folder));
    SavedProgressRepair::Run();
    engine::DataFolder::SetInUse(folder);
    // A damaged setting is logged and put back to its default before anything reads it.
    engine::Settings::CheckStored();
    SettingsWiring wiring;
    int status = RunLoop();
    engine::Prefs::SetStore(nullptr);
    engine::Log::CloseFile();
    return status;
}

bool GameApp::LoadScript() {
    std::string error;
    script_ = engine::LoadScriptFile(cl_.script, error);
    if (!script_) {
        std::fprintf(stderr, "ridgefire: %s\n", error.c_str());
        return false;
    }
    if (cl_.headless && engine::TakesScreenshots(*script_)) {
        std::fprintf(stderr, "ridgefire: %s line %d: screenshot needs the window; leave out --headless\n",
                     engine::PrintableText(cl_.script).c_str(), engine::TakesScreenshots(*script_));
        return false;
    }
    return true;
}

void GameApp::OpenStore(const std::filesystem::path& folder, const std::string& folderNotWritable) {
    if (!folderNotWritable.empty()) {
        // Nothing can be kept in a folder the game cannot write; the progress
        // already there is still the player's for this run.
        notSavedReason_ =
            fmt::format("the data folder {} cannot be written ({})", folder.string(), folderNotWritable);
        engine::Log::Error("PREFS: {}; reading the saved progress without writing to it", notSavedReason_);
        engine::Prefs::SetStore(
            std::make_unique<engine::SqlitePrefsStore>(folder, engine::SqlitePrefsStore::Access::ReadOnly));
        return;
    }
    auto store = std::make_unique<engine::SqlitePrefsStore>(folder);
    notSavedReason_ = store->NotSavedReason();
    engine::Prefs::SetStore(std::move(store));
}

int GameApp::PrintNotifications() {
    std::filesystem::path folder = engine::DataFolder::Locate(cl_.dataDir);
    engine::Prefs::SetStore(
        std::make_unique<engine::SqlitePrefsStore>(folder, engine::SqlitePrefsStore::Access::ReadOnly));
    for (const std::string& line : engine::Notifications::FormatList(engine::Notifications::Pending()))
        std::printf("%s\n", line.c_str());
    engine::Prefs::SetStore(nullptr);
    return kExitOk;
}

int GameApp::DumpPrefs() {
    std::filesystem::path folder = engine::DataFolder::Locate(cl_.dataDir);
    engine::SqlitePrefsStore store(folder, engine::SqlitePrefsStore::Access::ReadOnly);
    for (const std::string& line : store.DumpLines()) std::printf("%s\n", line.c_str());
    return kExitOk;
}

int GameApp::RunLoop() {
    RegisterAllScenes();
    if (!cl_.frontEnd.empty()) {
        // Both front ends have a "GamePlay": the front end says whose is meant.
        if (!engine::SceneRegistry::Find(cl_.frontEnd, cl_.scene)) {
            std::fprintf(stderr, "ridgefire: the %s front end has no scene '%s'\n", cl_.frontEnd.c_str(),
                         engine::PrintableText(cl_.scene).c_str());
            return kExitUsage;
        }
        engine::SceneRegistry::SetActiveList(cl_.frontEnd);
    } else if (!engine::SceneRegistry::SelectListFor(cl_.scene)) {
        std::fprintf(stderr, "ridgefire: there is no scene '%s' in this build\n",
                     engine::PrintableText(cl_.scene).c_str());
        return kExitUsage;
    }
    if (cl_.seed) engine::Random::InitState(*cl_.seed);
    // Monkey runs step a fixed frame with no window, whatever else was asked.
    const bool headless = cl_.headless || cl_.monkey;
    if (headless && !cl_.screenshot.empty()) {
        std::fprintf(stderr, cl_.headless
                                 ? "ridgefire: --screenshot needs the window; leave out --headless\n"
                                 : "ridgefire: --screenshot needs the window; a --monkey run has none\n");
        return kExitUsage;
    }

    engine::DesktopPlatform platform;
    if (!headless) {
        engine::DesktopOptions options;
        options.keepLastFrame = !cl_.screenshot.empty() || (script_ && engine::TakesScreenshots(*script_));
        options.stats = cl_.stats;
        options.width = cl_.windowWidth;
        options.height = cl_.windowHeight;
        std::string error;
        if (!platform.Open(options, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());  // the message names the game already
            return engine::DesktopPlatform::kNoDisplayExitStatus;
        }
    }

    engine::Engine engine;
    FrameSource source;
    if (headless) {
        AddHeadlessSystems(engine);
        source.seconds = [dt = cl_.fixedDt] { return dt; };
    } else {
        platform.AddSystems(engine);
        AddGameSystems(engine);
        // Nothing resumes by itself when the window comes back.
        platform.SetFocusLostHandler(&OnWindowFocusLost);
        platform.SetMouseCaptureSource([] { return LevelInPlay(); });
        source.pump = [&platform] { return platform.PumpEvents(); };
        source.seconds = [&platform] { return platform.FrameSeconds(); };
        source.present = [&platform] { platform.Present(); };
    }
    if (!engine.LoadSceneNow(cl_.scene)) return kExitUsage;
    if (!notSavedReason_.empty()) SaveNotice::Show(notSavedReason_);
    engine::Log::Info("ridgefire: running '{}'{}", cl_.scene, headless ? " headless" : "");
    if (script_) {
        // A script steps its fixed frame in the window too, so that it plays the same as headless.
        ScriptBotPilot pilot(engine);
        std::optional<WindowScriptDisplay> window;
        if (!headless) window.emplace(engine, platform);
        int status =
            engine::RunScript(engine, *script_, cl_.script, cl_.fixedDt, &pilot, window ? &*window : nullptr);
        if (window && !cl_.screenshot.empty() && !platform.SaveScreenshot(cl_.screenshot))
            status = kExitCheckFailed;
        return status;
    }
    if (cl_.monkey) return RunMonkey(engine, cl_);

    InstallStopSignals();
    RunStats stats;
    int status = RunFrames(engine, cl_, source, cl_.stats ? &stats : nullptr);
    if (!headless) {
        if (!cl_.screenshot.empty() && !platform.SaveScreenshot(cl_.screenshot)) status = kExitCheckFailed;
        if (cl_.stats) platform.PrintStats();
    }
    if (cl_.stats) {
        for (const std::string& line : stats.Lines(headless)) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    return status;
}

}  // namespace ridgefire
