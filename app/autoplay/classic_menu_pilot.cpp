// The second front end's menu decisions: each Step looks at what is shown and
// taps the one widget a player would tap next, or waits.
#include "app/autoplay/classic_menu_pilot.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/play_context.h"
#include "app/autoplay/scene_reader.h"
#include "game/state/object_names.h"

namespace ridgefire {
namespace {

namespace on = object_names;

constexpr int kLevels = 25;
constexpr float kLookSeconds = 0.3f;  // a look at each gun before the next

}  // namespace

void ClassicMenuPilot::SceneStarted() {
    armory_ = Armory::Survey;
    surveyed_ = -1;
    seen_.clear();
    target_ = 0;
    loadingSeen_ = false;
    armoryVisited_ = false;
}

void ClassicMenuPilot::Step() {
    if (SceneReader::IsShown(on::ExitPanel)) {
        hands_.Tap(on::no, context_.thinkSeconds);
        return;
    }
    if (SceneReader::IsShown(on::Loading)) {
        if (!loadingSeen_) {
            loadingSeen_ = true;
            context_.say(fmt::format("loading mission {} {}", context_.level, context_.mode));
        }
        // The mission loads on the loader's thread in real time: give it the time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return;
    }
    if (SceneReader::IsShown(on::Splash)) return;
    if (SceneReader::IsShown(on::LSS)) return LevelPanel();
    if (SceneReader::IsShown(on::GunSelection)) return GunPanel();
    if (SceneReader::IsShown(on::ModeSelection)) {
        if (hands_.Tap(on::levels, context_.thinkSeconds)) context_.mode = "missions";
        return;
    }
    if (SceneReader::IsShown(on::CharacterSelection)) {
        hands_.Tap(on::select, context_.thinkSeconds);
        return;
    }
    if (SceneReader::IsShown(on::MM)) hands_.Tap(on::play, context_.thinkSeconds);
}

void ClassicMenuPilot::GunPanel() {
    switch (armory_) {
        case Armory::Survey: {
            // Each gun of the row in turn: its price and whether it is owned.
            if (surveyed_ >= 0 && static_cast<size_t>(surveyed_) == seen_.size()) {
                GunSeen gun;
                gun.price = SceneReader::NumberIn(SceneReader::TextOf(on::TruckCashText)).value_or(0);
                gun.owned = !SceneReader::IsShown(on::LockedImage);
                seen_.push_back(gun);
            }
            const int next = static_cast<int>(seen_.size());
            if (SceneReader::FindAny(on::SelectGun(next))) {
                // The shown gun's own button is the one not pressable: it is on the stand already.
                if (!SceneReader::Pressable(on::SelectGun(next)) ||
                    hands_.Tap(on::SelectGun(next), kLookSeconds))
                    surveyed_ = next;
                return;
            }
            armory_ = Armory::Choose;
            return;
        }
        case Armory::Choose: {
            const long long cash = SceneReader::NumberIn(SceneReader::TextOf(on::TotalCash)).value_or(0);
            // The guns are in order of price, so the last one within reach is the best.
            target_ = 0;
            for (size_t i = 0; i < seen_.size(); ++i)
                if (seen_[i].owned || seen_[i].price <= cash) target_ = static_cast<int>(i);
            if (!SceneReader::Pressable(on::SelectGun(target_)) ||
                hands_.Tap(on::SelectGun(target_), kLookSeconds))
                armory_ =
                    seen_.empty() || seen_[static_cast<size_t>(target_)].owned ? Armory::Equip : Armory::Buy;
            return;
        }
        case Armory::Buy:
            if (SceneReader::IsShown(on::AreSurePanel)) {
                if (hands_.Tap(on::yes, context_.thinkSeconds)) {
                    context_.say(fmt::format("bought gun {} for {}", target_,
                                             seen_[static_cast<size_t>(target_)].price));
                    armory_ = Armory::Equip;
                }
                return;
            }
            if (SceneReader::IsShown(on::NotEnoughCashPanel)) {
                // The price read wrong: close it and take what is owned.
                seen_[static_cast<size_t>(target_)].price = 1LL << 40;
                if (hands_.Tap(on::back, context_.thinkSeconds)) armory_ = Armory::Choose;
                return;
            }
            hands_.Tap(on::buy, context_.thinkSeconds);
            return;
        case Armory::Equip:
            if (hands_.Tap(on::select, context_.thinkSeconds)) {
                armoryVisited_ = true;
                context_.gunPrice = seen_.empty() ? 0 : seen_[static_cast<size_t>(target_)].price;
                context_.say(fmt::format("equipped gun {}", target_));
                armory_ = Armory::Survey;
                surveyed_ = -1;
                seen_.clear();
            }
            return;
    }
}

void ClassicMenuPilot::LevelPanel() {
    // Back from a mission the menu opens here: a look at the armory first, since the
    // mission's pay may buy a better gun.
    if (!armoryVisited_) {
        hands_.Tap(on::back, context_.thinkSeconds);
        return;
    }
    if (SceneReader::IsShown(on::playLevel)) {
        hands_.Tap(on::playLevel, context_.thinkSeconds);
        return;
    }
    // The highest open mission is the next one to fight.
    int open = 0;
    for (int n = 1; n <= kLevels; ++n)
        if (SceneReader::FindAny(on::LevelEntered(n)) && SceneReader::IsHidden(on::lockedImages(n))) open = n;
    if (open == 0) return;
    if (hands_.Tap(on::LevelEntered(open), context_.thinkSeconds)) context_.level = open;
}

}  // namespace ridgefire
