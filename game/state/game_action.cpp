// The event bus's action: subscription bookkeeping and the invoke. The list is
// shared between the action and the invokes walking it; a change while one is
// walking replaces the action's list and leaves the walked one untouched.
#include "game/state/game_action.h"

#include <cassert>

#include "engine/core/log.h"

namespace {

bool OwnerGone(engine::ObjectId owner) {
    return !owner.IsNull() && engine::Object::Resolve(owner) == nullptr;
}

}  // namespace

GameAction::List& GameAction::Writable() {
    if (!handlers_) {
        handlers_ = std::make_shared<List>();
    } else if (handlers_.use_count() > 1) {
        // An invoke holds this list: it keeps walking the old one.
        handlers_ = std::make_shared<List>(*handlers_);
    }
    return *handlers_;
}

void GameAction::Add(const Handler& handler) {
    assert(handler.object && "GameAction::Subscribe needs an object: pass the subscriber, not null");
    if (!handler.object) {
        engine::Log::Error("GameAction {}: subscribe with a null object ignored", name_);
        return;
    }
    Writable().push_back(handler);
}

void GameAction::Remove(const Handler& handler) {
    if (!handlers_) return;
    const List& current = *handlers_;
    for (std::size_t i = current.size(); i-- > 0;) {
        if (current[i].SameAs(handler)) {
            List& list = Writable();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

std::size_t GameAction::CountMatching(const Handler& handler) const {
    if (!handlers_) return 0;
    std::size_t n = 0;
    for (const Handler& h : *handlers_)
        if (h.SameAs(handler)) ++n;
    return n;
}

void GameAction::Invoke() {
    if (!handlers_ || handlers_->empty()) return;
    // The snapshot keeps this invoke's list alive and unchanged whatever the
    // handlers subscribe or unsubscribe.
    const std::shared_ptr<const List> snapshot = handlers_;
    bool sawDestroyed = false;
    for (const Handler& h : *snapshot) {
        if (OwnerGone(h.owner)) {
            sawDestroyed = true;
            continue;
        }
        h.call(h.object, h.method);
    }
    if (sawDestroyed) DropDestroyed();
}

void GameAction::DropDestroyed() {
    if (!handlers_) return;
    std::size_t gone = 0;
    for (const Handler& h : *handlers_)
        if (OwnerGone(h.owner)) ++gone;
    if (gone == 0) return;
    engine::Log::Error("GameAction {}: dropped {} handler(s) of destroyed objects; unsubscribe in OnDisable",
                       name_, gone);
    List& list = Writable();
    std::erase_if(list, [](const Handler& h) { return OwnerGone(h.owner); });
}
