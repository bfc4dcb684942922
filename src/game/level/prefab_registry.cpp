/*
 * Keeps prefabs in one map and former names in another that leads to the current name; a lookup
 * tries current names first, then the aliases.
 */
#include "game/level/prefab_registry.h"

#include <stdexcept>

namespace game {

PrefabRegistry& PrefabRegistry::Instance() {
    // Built on the first call, so registrations running before main can come from any source file
    // in any order.
    static PrefabRegistry registry;
    return registry;
}

void PrefabRegistry::Register(Prefab prefab) {
    if (prefabs_.count(prefab.name) || aliases_.count(prefab.name))
        throw std::logic_error("prefab registered twice: " + prefab.name);
    for (const std::string& alias : prefab.aliases) aliases_[alias] = prefab.name;
    // The key is a separate copy because the prefab keeps its own name when it is moved in.
    std::string name = prefab.name;
    prefabs_.emplace(std::move(name), std::move(prefab));
}

const Prefab* PrefabRegistry::Find(std::string_view name) const {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
    if (auto it = aliases_.find(name); it != aliases_.end()) return Find(it->second);
    return nullptr;
}

std::vector<std::string> PrefabRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, prefab] : prefabs_) names.push_back(name);
    return names;
}

}  // namespace game
