// Taps and holds through the input queue, checked against the widget hit test.
#include "app/autoplay/bot_hands.h"

#include "app/autoplay/scene_reader.h"
#include "engine/core/engine.h"
#include "engine/input/input_queue.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace ridgefire {

// Widget names become touches: CentreOf asks the widget system for a reachable point, and Tap or
// Hold presses there. A tap stays down for one frame; the next BeginFrame lifts it and starts its
// pause, which is counted down from the call after that. Holds are kept by name until released and
// do not make the hands busy.
void BotHands::BeginFrame(float seconds) {
    if (tapFinger_ >= 0) {
        engine::InputQueue::TouchEnd(tapFinger_, tapPoint_);
        tapFinger_ = -1;
        pause_ = afterTap_;
        return;
    }
    pause_ = pause_ > seconds ? pause_ - seconds : 0;
}

bool BotHands::CentreOf(std::string_view name, engine::Vector2& point) {
    engine::Selectable* s = SceneReader::Pressable(name);
    if (!s) return false;
    engine::TapCheck check = engine_.GetOrAddSystem<engine::UISystem>().CheckTap(*s);
    if (!check.reachable()) return false;
    point = check.point;
    return true;
}

bool BotHands::CanTap(std::string_view name) {
    engine::Vector2 point{0, 0};
    return !busy() && CentreOf(name, point);
}

bool BotHands::Tap(std::string_view name, float thinkSeconds) {
    if (busy()) return false;
    engine::Vector2 point{0, 0};
    if (!CentreOf(name, point)) return false;
    // Taps and holds draw from one rising counter, so a new touch never shares a number with one
    // still down.
    tapFinger_ = nextFinger_++;
    tapPoint_ = point;
    afterTap_ = thinkSeconds;
    engine::InputQueue::TouchBegin(tapFinger_, tapPoint_);
    return true;
}

// Does not ask busy(), so the trigger can go down during a tap's pause.
bool BotHands::Hold(std::string_view name) {
    if (IsHolding(name)) return false;
    engine::Vector2 point{0, 0};
    if (!CentreOf(name, point)) return false;
    const int finger = nextFinger_++;
    held_[std::string(name)] = {finger, point};
    engine::InputQueue::TouchBegin(finger, point);
    return true;
}

void BotHands::Release(std::string_view name) {
    auto it = held_.find(std::string(name));
    if (it == held_.end()) return;
    engine::InputQueue::TouchEnd(it->second.first, it->second.second);
    held_.erase(it);
}

void BotHands::DragHeld(std::string_view name, engine::Vector2 point) {
    auto it = held_.find(std::string(name));
    if (it == held_.end()) return;
    // Release ends the touch at the stored point, so it has to follow the drag.
    it->second.second = point;
    engine::InputQueue::TouchMove(it->second.first, point);
}

void BotHands::ReleaseAll() {
    for (auto& [name, finger] : held_) engine::InputQueue::TouchEnd(finger.first, finger.second);
    held_.clear();
    if (tapFinger_ >= 0) engine::InputQueue::TouchEnd(tapFinger_, tapPoint_);
    // The cut-short tap starts no pause of its own; one already running continues.
    tapFinger_ = -1;
}

}  // namespace ridgefire
