#include "game/save/levels.h"

#include <set>

#include "game/save/saved_keys.h"
#include "game/save/text_lengths.h"

namespace game {

Levels Levels::FromJson(const engine::JsonField& json) {
    json.RequireVersion(1);
    Levels l;
    const engine::JsonField maxLevels = json["maxLevels"];
    l.maxLevels = maxLevels.Int();
    std::set<std::string> seen;
    for (const engine::JsonField& item : json["levelNames"].Items()) {
        std::string name = item.Text(kMaxNameLength);
        // The name prefixes every per-level saved key: two equal names would share their saves.
        if (name.empty()) item.Fail("expected a level name, found empty text");
        if (name.starts_with(keys::kUserLevelKeyPrefix))
            item.Fail(
                "expected a level name, found one that starts as the player's own levels' "
                "saves do (\"" +
                std::string(keys::kUserLevelKeyPrefix) + "\")");
        if (!seen.insert(name).second)
            item.Fail("expected a unique level name, \"" + name + "\" repeats");
        l.levelNames.push_back(std::move(name));
    }
    // One page per named level: a count of its own would leave empty pages or unreachable cards.
    if (l.maxLevels != static_cast<std::int32_t>(l.levelNames.size()))
        maxLevels.Fail("expected the number of level names (" +
                       std::to_string(l.levelNames.size()) + "), found " +
                       std::to_string(l.maxLevels));
    return l;
}

}  // namespace game
