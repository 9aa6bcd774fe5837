// Looking at the scene the way a player reads the screen.
#include "app/autoplay/scene_reader.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace ridgefire {

// The walk has no early exit, so once an active match is found the callback returns at once for
// the remaining objects. The first inactive match is kept only as a fallback, which lets callers
// tell a hidden object from a missing one.
engine::GameObject* SceneReader::FindAny(std::string_view name) {
    engine::GameObject* hidden = nullptr;
    engine::GameObject* shown = nullptr;
    engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) {
        if (shown || g.name != name) return;
        if (g.activeInHierarchy())
            shown = &g;
        else if (!hidden)
            hidden = &g;
    });
    return shown ? shown : hidden;
}

bool SceneReader::IsShown(std::string_view name) {
    engine::GameObject* g = FindAny(name);
    return g && g->activeInHierarchy();
}

// Not the opposite of IsShown: when no object has the name, both return false.
bool SceneReader::IsHidden(std::string_view name) {
    engine::GameObject* g = FindAny(name);
    return g && !g->activeInHierarchy();
}

// Goes on past an active object whose selectables are disabled or not interactable, so a later
// object of the same name can still be found. FindAny would stop at the first active one.
engine::Selectable* SceneReader::Pressable(std::string_view name) {
    engine::Selectable* found = nullptr;
    engine::GameObject::ForEachLoadedObject([&](engine::GameObject& g) {
        if (found || g.name != name || !g.activeInHierarchy()) return;
        for (engine::Selectable* s : g.GetComponents<engine::Selectable>()) {
            if (s->isActiveAndEnabled() && s->IsInteractable()) {
                found = s;
                return;
            }
        }
    });
    return found;
}

std::string SceneReader::TextOf(std::string_view name) {
    engine::GameObject* g = FindAny(name);
    if (!g || !g->activeInHierarchy()) return {};
    if (auto* t = g->GetComponent<engine::Text>()) return t->text;
    for (engine::Text* t : g->GetComponentsInChildren<engine::Text>())
        if (t->gameObject().activeInHierarchy()) return t->text;
    return {};
}

// Text before the first digit is skipped, a minus sign included. For "1,500 $" the value grows 1,
// 15, 150, 1500, and the space ends it.
std::optional<long long> SceneReader::NumberIn(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Checked before multiplying, so value is at most 100,000,000,000 here and cannot
            // overflow; the digits left over are dropped.
            if (value > 100'000'000'000LL) break;  // no counter on screen is this long
            value = value * 10 + (c - '0');
        } else if ((c == ',' || c == '.') && i + 1 < text.size() && text[i + 1] >= '0' &&
                   text[i + 1] <= '9') {
            // A separator is skipped only with a digit right after it, so "12." ends at 12.
            continue;
        } else {
            break;
        }
    }
    return value;
}

const std::string& SceneReader::SceneName() {
    return engine::SceneManager::GetActiveScene().name();
}

int SceneReader::SceneHandle() {
    return engine::SceneManager::GetActiveScene().handle();
}

}  // namespace ridgefire
