// The two scene lists of the build (and any a test adds).
#include "engine/core/scene_registry.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// Keeps named lists of scenes in one shared Registry and looks scene names up in whichever list is
// active. Registering creates a list on demand, and lookups scan lists and entries in registration
// order. Find returns a pointer into a list's entries, so adding another scene to the same list
// may leave it dangling. Nothing here locks, so calls from several threads need outside ordering.
struct ListEntry {
    std::string scene;
    SceneDefinition def;
};

struct Registry {
    std::vector<std::pair<std::string, std::vector<ListEntry>>> lists;
    std::string active;
};

// Built on the first call, so scenes can be registered from static initialisers whatever order
// those run in.
Registry& R() {
    static Registry r;
    return r;
}

std::vector<ListEntry>* ListNamed(std::string_view name) {
    for (auto& [n, entries] : R().lists)
        if (n == name) return &entries;
    return nullptr;
}

}  // namespace

void SceneRegistry::Register(const std::string& list, const std::string& scene, SceneDefinition def) {
    std::vector<ListEntry>* entries = ListNamed(list);
    if (!entries) {
        R().lists.emplace_back(list, std::vector<ListEntry>{});
        // Taken after emplace_back, because growing the vector moves the pairs.
        entries = &R().lists.back().second;
        if (R().active.empty()) R().active = list;
    }
    for (ListEntry& e : *entries)
        if (e.scene == scene) {
            // Replacing in place keeps the scene's position, and pointers already returned by Find
            // now see the new definition.
            e.def = std::move(def);
            return;
        }
    entries->push_back({scene, std::move(def)});
}

const SceneDefinition* SceneRegistry::Find(std::string_view list, std::string_view scene) {
    std::vector<ListEntry>* entries = ListNamed(list);
    if (!entries) return nullptr;
    for (ListEntry& e : *entries)
        if (e.scene == scene) return &e.def;
    return nullptr;
}

const SceneDefinition* SceneRegistry::Find(std::string_view scene) {
    return Find(R().active, scene);
}

// When two lists hold the scene, the one registered first wins. When none does, the active list
// stays as it was.
bool SceneRegistry::SelectListFor(std::string_view startScene) {
    for (auto& [name, entries] : R().lists)
        for (ListEntry& e : entries)
            if (e.scene == startScene) {
                R().active = name;
                return true;
            }
    return false;
}

bool SceneRegistry::SetActiveList(std::string_view list) {
    if (!ListNamed(list)) return false;
    R().active = std::string(list);
    return true;
}

const std::string& SceneRegistry::ActiveList() {
    return R().active;
}

std::vector<std::string> SceneRegistry::Lists() {
    std::vector<std::string> out;
    for (auto& [n, e] : R().lists) out.push_back(n);
    return out;
}

std::vector<std::string> SceneRegistry::ScenesOf(std::string_view list) {
    std::vector<std::string> out;
    if (auto* entries = ListNamed(list))
        for (ListEntry& e : *entries) out.push_back(e.scene);
    return out;
}

void SceneRegistry::RemoveList(std::string_view list) {
    auto& lists = R().lists;
    lists.erase(std::remove_if(lists.begin(), lists.end(), [&](auto& p) { return p.first == list; }),
                lists.end());
    // Falls back to the oldest remaining list. With none left the name becomes empty, which lets
    // the next Register make its own list active.
    if (R().active == list) R().active = lists.empty() ? std::string() : lists.front().first;
}

}  // namespace engine
