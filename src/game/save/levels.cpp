#include "game/save/levels.h"

#include <set>

namespace game {

Levels Levels::FromJson(const engine::JsonField& json) {
    json.RequireVersion(1);
    Levels l;
    const engine::JsonField maxLevels = json["maxLevels"];
    l.maxLevels = maxLevels.Int();
    if (l.maxLevels < 0) maxLevels.Fail("expected a count of 0 or more");
    std::set<std::string> seen;
    for (const engine::JsonField& item : json["levelNames"].Items()) {
        std::string name = item.Text();
        // The name prefixes every per-level saved key: two equal names would share their saves.
        if (name.empty()) item.Fail("expected a level name, found empty text");
        if (!seen.insert(name).second)
            item.Fail("expected a unique level name, \"" + name + "\" repeats");
        l.levelNames.push_back(std::move(name));
    }
    return l;
}

}  // namespace game
