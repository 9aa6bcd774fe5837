// Menu decisions: each Step looks at what is shown and taps the one widget a
// player would tap next, or waits.
#include "app/autoplay/menu_pilot.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/play_context.h"
#include "app/autoplay/scene_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "game/state/object_names.h"

namespace ridgefire {
namespace {

namespace on = object_names;

// The shop's category tabs, in the order the bot looks at them.
constexpr const char* kCategories[] = {on::PistolsSelect, on::SniperSelect, on::RiflesSelect};
constexpr int kCategoryCount = 3;
constexpr int kLevelCards = 10;
constexpr int kCalendarDays = 7;
constexpr float kBrowseSeconds = 0.6f;  // the shop swaps the model after 0.25 s of game time
constexpr int kSniperCategory = 1;      // "SniperSelect" in kCategories
// From this level on the fights are at long range (the level warns of it): the shop
// is for sniper rifles only, and a dearer one is worth going back for.
constexpr int kFirstLongRangeLevel = 5;

// The modes in the order the bot plays them through: the name the level selection's
// title gives it, its card on mode selection, and the saved count of its open levels
// (what a player remembers of how far they got in it).
struct ModeCard {
    const char* mode;
    const char* card;
    const char* countKey;
};
constexpr ModeCard kModes[] = {{"classic", on::Classic, "LastLevelUnlockClassicMode"},
                               {"challenge", on::Challenge, "LastLevelUnLock"},
                               {"space", on::SpaceMode, "LastLevelUnlockSpaceMode"}};

// The levels of a mode open by its own count (a count past the last card: all won).
int OpenByCount(const ModeCard& m) {
    return engine::Prefs::GetInt(m.countKey, 0);
}
bool PlayedThrough(const ModeCard& m) {
    return OpenByCount(m) > kLevelCards;
}

const ModeCard* CardOf(const std::string& mode) {
    for (const ModeCard& m : kModes)
        if (mode == m.mode) return &m;
    return nullptr;
}

// The first mode not played through yet; the last one when all are.
const ModeCard& NextMode() {
    for (const ModeCard& m : kModes)
        if (!PlayedThrough(m)) return m;
    return kModes[std::size(kModes) - 1];
}

}  // namespace

void MenuPilot::SceneStarted() {
    shop_ = Shop::Start;
    category_ = 0;
    steps_ = 0;
    seen_.clear();
    buyTried_ = false;
    loadingSeen_ = false;
    loadingFrames_ = 0;
    framesBeforeRetap_ = 0;
    classic_.SceneStarted();
}

bool MenuPilot::DismissPopups(BotHands& hands) {
    if (SceneReader::IsShown(on::HouseAdOverlay)) {
        hands.Tap(on::CloseButton);
        return true;  // tapped, or the ad's button is not there yet: wait for it
    }
    if (SceneReader::IsShown(on::_exitDialogue)) return hands.Tap(on::No) || true;
    return false;
}

void MenuPilot::Step(const std::string& scene) {
    if (DismissPopups(hands_)) return;
    if (scene == "MainMenu") return MainMenu();
    if (scene == "GunSelection") return GunShop();
    if (scene == "ModeSelection") return ModeSelection();
    if (scene == "LevelSelection") return LevelSelection();
    if (scene == "Main_Menu") return classic_.Step();
}

void MenuPilot::MainMenu() {
    if (SceneReader::IsShown(on::splash)) return;
    if (SceneReader::IsShown(on::CongratulationsPanel)) {
        hands_.Tap(on::OK, context_.thinkSeconds);
        return;
    }
    // The daily reward calendar: the day on offer is claimed, as a player would;
    // with none to claim (a damaged streak) it is closed.
    if (SceneReader::IsShown(on::DailyRewardObject)) {
        const std::string day = ClaimableDay();
        if (day.empty() || !hands_.Tap(day, context_.thinkSeconds))
            hands_.Tap(on::CloseDailyReward, context_.thinkSeconds);
        return;
    }
    hands_.Tap(on::Play, context_.thinkSeconds);
}

std::string MenuPilot::ClaimableDay() {
    for (int day = 1; day <= kCalendarDays; ++day)
        if (SceneReader::IsShown(on::Claim(day))) return on::DailyRewardAdded(day);
    return {};
}

std::string MenuPilot::ShownGun() {
    engine::GameObject* guns = SceneReader::FindAny(on::Guns);
    if (!guns) return {};
    engine::Transform& t = guns->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& g = t.GetChild(i)->gameObject();
        if (g.activeInHierarchy()) return g.name;
    }
    return {};
}

void MenuPilot::GunShop() {
    switch (shop_) {
        case Shop::Start:
            coins_ = SceneReader::NumberIn(SceneReader::TextOf(on::totalCoinsText)).value_or(0);
            if (hands_.Tap(kCategories[category_], kBrowseSeconds)) {
                steps_ = 0;
                shop_ = Shop::Survey;
            }
            return;
        case Shop::Survey: {
            GunSeen gun;
            gun.category = category_;
            gun.steps = steps_;
            gun.name = ShownGun();
            gun.price = SceneReader::NumberIn(SceneReader::TextOf(on::priceText)).value_or(0);
            gun.owned = !SceneReader::IsShown(on::lockImage);
            const bool repeat =
                !seen_.empty() && seen_.back().category == category_ && seen_.back().name == gun.name;
            if (!repeat && !gun.name.empty()) {
                seen_.push_back(gun);
                if (hands_.Tap(on::NextGun, kBrowseSeconds)) {
                    ++steps_;
                    return;
                }
            }
            // The last gun of the category stayed: on to the next tab.
            if (++category_ < kCategoryCount) {
                shop_ = Shop::Start;
                return;
            }
            shop_ = Shop::Choose;
            return;
        }
        case Shop::Choose: {
            if (!buyTried_) {
                context_.snipers.clear();
                for (const GunSeen& g : seen_)
                    if (g.category == kSniperCategory) context_.snipers.push_back({g.price, g.owned});
            }
            const bool longRange = context_.level >= kFirstLongRangeLevel;
            const GunSeen* best = nullptr;
            for (const GunSeen& g : seen_) {
                if (!g.owned && (buyTried_ || g.price > coins_)) continue;
                if (longRange && g.category != kSniperCategory) continue;
                if (!best || g.price > best->price) best = &g;
            }
            if (!best) {  // nothing to go with: take whatever is shown if it is owned
                hands_.Tap(on::NextWeaponSelection, context_.thinkSeconds);
                return;
            }
            target_ = *best;
            if (hands_.Tap(kCategories[target_.category], kBrowseSeconds)) {
                steps_ = 0;
                shop_ = Shop::Walk;
            }
            return;
        }
        case Shop::Walk:
            if (steps_ < target_.steps) {
                if (hands_.Tap(on::NextGun, kBrowseSeconds)) ++steps_;
                return;
            }
            shop_ = Shop::Buy;
            return;
        case Shop::Buy:
            if (SceneReader::IsShown(on::AreYouSurePanel)) {
                hands_.Tap(on::Buy, kBrowseSeconds);
                return;
            }
            if (SceneReader::IsShown(on::DoNotHaveEnoughCashPanel)) {
                // The price read wrong: close it and settle for an owned gun.
                buyTried_ = true;
                if (hands_.Tap(on::BackBuyPanels, context_.thinkSeconds)) shop_ = Shop::Choose;
                return;
            }
            if (ShownGun() != target_.name) {
                shop_ = Shop::Choose;  // the walk went somewhere else; look again from the tab
                return;
            }
            if (SceneReader::IsShown(on::nextButton)) {
                if (hands_.Tap(on::NextWeaponSelection, context_.thinkSeconds)) {
                    const bool better = target_.category == kSniperCategory &&
                                        (!context_.sniperInHand || target_.price > context_.gunPrice);
                    if (better) context_.outgunnedAt = 0;
                    context_.sniperInHand = target_.category == kSniperCategory;
                    context_.gunPrice = target_.price;
                }
                return;
            }
            if (buyTried_) {
                shop_ = Shop::Choose;
                return;
            }
            if (hands_.Tap(on::buyClick, context_.thinkSeconds)) buyTried_ = false;
            return;
    }
}

void MenuPilot::ModeSelection() {
    if (SceneReader::IsShown(on::CustomAdsPanel)) {
        hands_.Tap(on::Cross, context_.thinkSeconds);  // it comes after three seconds
        return;
    }
    if (context_.shopping) {
        if (hands_.Tap(on::Back, context_.thinkSeconds)) context_.shopping = false;
        return;
    }
    const ModeCard& next = NextMode();
    if (hands_.Tap(next.card, context_.thinkSeconds)) {
        context_.mode = next.mode;
        context_.changingMode = false;
    }
}

bool MenuPilot::BetterRifleAffordable(int level) const {
    if (level < kFirstLongRangeLevel) return false;
    // The coins as level selection's counter shows them, as a player reads them.
    const long long coins = SceneReader::NumberIn(SceneReader::TextOf(on::coinsText)).value_or(0);
    for (const PlayContext::Rifle& r : context_.snipers)
        if (!r.owned && r.price <= coins && (!context_.sniperInHand || r.price > context_.gunPrice))
            return true;
    return false;
}

void MenuPilot::LevelSelection() {
    if (SceneReader::IsShown(on::loading)) {
        if (!loadingSeen_) {
            loadingSeen_ = true;
            context_.say(fmt::format("loading level {} {}", context_.level, context_.mode));
        }
        // The level is prepared on a loader thread in real time, while headless frames
        // run many times faster than that: give the loader the time instead of
        // spending the run's frames watching the progress bar. The tap on "continue"
        // goes only at the end of a whole window of frames from the overlay's first one
        // (a window is several times a level's usual preparation), so the level starts
        // on the same frame of the run however fast the loader was, and a seeded run
        // repeats. One tap, and another only if nothing has happened for a good while.
        ++loadingFrames_;
        if (loadingFrames_ % kLoadWindowFrames == 0 && framesBeforeRetap_ <= 0 &&
            hands_.Tap(on::TabToContinue, context_.thinkSeconds)) {
            framesBeforeRetap_ = kRetapFrames;
            return;
        }
        --framesBeforeRetap_;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return;
    }
    // The mode's title ("CLASSIC MODE") names the mode the levels belong to.
    std::string title = SceneReader::TextOf(on::ModeTitle);
    if (!title.empty()) {
        std::string word = title.substr(0, title.find(' '));
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        context_.mode = word;
    }
    // This mode is played through and another is still to play: back to mode selection.
    const ModeCard* here = CardOf(context_.mode);
    if (context_.changingMode || (here && PlayedThrough(*here) && &NextMode() != here)) {
        if (hands_.Tap(on::Back, context_.thinkSeconds)) context_.changingMode = true;
        return;
    }
    int open = 0;
    for (int n = kLevelCards; n >= 1; --n) {
        if (SceneReader::FindAny(on::LevelSelected(n)) && SceneReader::IsHidden(on::lock(n))) {
            open = n;
            break;
        }
    }
    if (open == 0) return;
    // A card opened by a win in another mode shows open here too: the next level of
    // this mode is the one its own count opened last.
    if (here) open = std::clamp(OpenByCount(*here), 1, open);
    // A long-range level ahead and the coins for a better rifle: back to the shop first.
    if (BetterRifleAffordable(context_.outgunnedAt > 0 ? context_.outgunnedAt : open)) {
        context_.level = open;  // the shop chooses for the level ahead
        if (hands_.Tap(on::Back, context_.thinkSeconds)) context_.shopping = true;
        return;
    }
    // Outgunned and short of coins: the first level, won quickly, pays as well as any.
    const int pick = context_.outgunnedAt > 0 ? 1 : open;
    context_.level = pick;
    if (!SceneReader::IsShown(on::hover(pick))) {
        hands_.Tap(on::LevelSelected(pick), context_.thinkSeconds);
        return;
    }
    hands_.Tap(on::Play, context_.thinkSeconds);
}

}  // namespace ridgefire
