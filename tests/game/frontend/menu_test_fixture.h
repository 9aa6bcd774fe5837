// The world the main menu and mode selection tests run in: the real scenes of
// the first front end built headless, the ad-network doubles, a fresh
// in-memory store, a link recorder, and a play-script runner that taps
// buttons by object name through the pointer dispatch.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"
#include "engine/prefs/prefs.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/service_backend.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager.h"
#include "game/ads/fake_ad_networks.h"
#include "game/ads/video_ad_network.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "scenes/scene_lists.h"

namespace menu_test {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Screen sizes the menus must fit: 16:9, 4:3 and 21:9.
inline constexpr std::array<std::array<int, 2>, 3> kScreens{{{1920, 1080}, {1024, 768}, {2520, 1080}}};

/// Records each link handed to the services, with what "RateGame" held at that moment.
class LinkRecorder final : public engine::ServiceBackend {
  public:
    struct Opened {
        std::string url;
        int rateGame;  ///< -1 while the key is absent
    };
    bool OpenLink(const std::string& url) override {
        opened.push_back({url, engine::Prefs::GetInt("RateGame", -1)});
        return true;
    }
    void ShowNotification(const engine::Notification&) override {}
    bool IsHeadless() const override { return true; }

    std::vector<Opened> opened;
};

class MenuSceneTest : public testing::Test {
  protected:
    MenuSceneTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::SetStore(nullptr);
        engine::InputQueue::Clear();
        engine::Application::ClearQuit();
        engine::Screen::Reset();
        _Constants::ResetSessionState();
        _EventManager::ClearAll();
        auto recorder = std::make_unique<LinkRecorder>();
        links = recorder.get();
        engine::Services::Install(std::move(recorder));
        scenes::RegisterGameScenes();
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        ui = &engine.GetOrAddSystem<engine::UISystem>();
    }
    ~MenuSceneTest() override {
        engine::Services::Install(nullptr);
        engine::Clock::ClearTest();
        engine::InputQueue::Clear();
        engine::Application::ClearQuit();
        engine::Screen::Reset();
        AdsManager::bannerView.reset();
        AdsManager::interstitial.reset();
        engine::Log::SetStderr(true);
    }

    /// Today's daily reward is claimed already, so the calendar stays shut when
    /// the main menu opens (for tests of the menu itself): pins the clock to a
    /// day and stores that day as the last claim.
    static void ClaimedToday() {
        engine::Clock::SetTestDate(14, 5, 2027);
        engine::Prefs::SetInt("EventClickedDay", 14);
        engine::Prefs::SetInt("EventClickedMonth", 5);
    }

    /// Loads `scene` of the first front end and runs its first frame (every Start).
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine::SceneRegistry::SelectListFor(scene));
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        if (!runner) runner = std::make_unique<engine::ScriptRunner>(engine, kFrame);
        engine.Frame(kFrame);
    }

    /// Runs play-script lines ("tap Play", "wait 3"); empty when every line
    /// passed, else the failure.
    std::string Run(std::string_view script) {
        engine::ScriptParseError error;
        auto commands = engine::ParseScript(script, error);
        if (!commands) return "line " + std::to_string(error.line) + ": " + error.message;
        if (!runner) runner = std::make_unique<engine::ScriptRunner>(engine, kFrame);
        return runner->Run(*commands) ? std::string() : runner->failure();
    }

    void Frames(int n) { engine.RunFrames(n, kFrame); }

    /// The loaded object called `name`, active or not (the first in scene order), or null.
    static engine::GameObject* Named(std::string_view name) {
        engine::GameObject* found = nullptr;
        engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) {
            if (!found && g.name == name) found = &g;
        });
        return found;
    }
    template <typename T>
    static T* On(std::string_view name) {
        engine::GameObject* g = Named(name);
        return g ? g->GetComponent<T>() : nullptr;
    }

    /// The game asked for `scene`: either it is the active scene now, or the
    /// build does not hold it yet and the refusal was logged.
    testing::AssertionResult LoadAsked(const std::string& scene) {
        if (engine::SceneManager::GetActiveScene().name() == scene) return testing::AssertionSuccess();
        if (log.Contains(engine::LogLevel::Error, "no scene '" + scene + "'"))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "no load of '" << scene << "' was asked for (active scene '"
                                           << engine::SceneManager::GetActiveScene().name() << "')";
    }
    testing::AssertionResult NoLoadAsked() {
        for (const engine::LogLine& line : log.Lines())
            if (line.text.find("SCENE: no scene") != std::string::npos)
                return testing::AssertionFailure() << line.text;
        return testing::AssertionSuccess();
    }

    /// Every pair of `names` whose screen rectangles overlap, and every one that
    /// leaves the screen, as readable lines (empty when the layout is clean).
    static std::vector<std::string> LayoutFaults(const std::vector<std::string>& names) {
        std::vector<std::string> faults;
        std::vector<engine::Rect> rects;
        const float w = static_cast<float>(engine::Screen::width),
                    h = static_cast<float>(engine::Screen::height);
        for (const std::string& n : names) {
            auto* rt = dynamic_cast<engine::RectTransform*>(Named(n) ? &Named(n)->transform() : nullptr);
            if (!rt) {
                faults.push_back("no widget " + n);
                rects.emplace_back();
                continue;
            }
            engine::Rect r = rt->GetScreenRect();
            if (r.xMin() < -0.5f || r.yMin() < -0.5f || r.xMax() > w + 0.5f || r.yMax() > h + 0.5f)
                faults.push_back(n + " leaves the screen");
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const engine::Rect &a = rects[i], &b = rects[j];
                if (a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax())
                    faults.push_back(names[i] + " overlaps " + names[j]);
            }
        return faults;
    }

    /// Whether a tap at the centre of the selectable on `name` would press it.
    bool Tappable(std::string_view name) {
        engine::GameObject* g = Named(name);
        auto* s = g ? g->GetComponent<engine::Selectable>() : nullptr;
        return s && ui->CheckTap(*s).reachable();
    }

    void SetVideoReady() { fakes.video->SetReady(ads::VideoAdNetwork::kDefaultPlacement, true); }
    /// Video ads shown from the skippable placement so far.
    size_t VideoAdsShown() const {
        size_t n = 0;
        for (const auto& show : fakes.video->shows)
            n += show.placement == ads::VideoAdNetwork::kDefaultPlacement;
        return n;
    }

    engine::LogCapture log;
    ads::FakeAdNetworks fakes;  // outlives the engine: its teardown detaches the ad manager's handlers
    LinkRecorder* links = nullptr;
    engine::UISystem* ui = nullptr;
    engine::Engine engine;
    std::unique_ptr<engine::ScriptRunner> runner;  // gone before the engine
};

}  // namespace menu_test
