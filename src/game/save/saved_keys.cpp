/*
 * Tells what a stored key stands for by trying the tables of saved keys in turn: whole names
 * first, then a level prefix with an entry's suffix after it. A key that fits none comes back as
 * the default SavedKeyInfo, of kind Unknown.
 */
#include "game/save/saved_keys.h"

namespace game {

namespace {

bool AllDigits(std::string_view s) {
    // Without this the bare suffix of an indexed entry, with no index after it, would pass as a
    // coin.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

SavedKeyInfo SavedKeys::Classify(std::string_view key, const Levels& levels) {
    using Kind = SavedKeyInfo::Kind;
    for (const FixedKey& k : keys::kFixed)
        if (k.name == key) return {Kind::Encrypted, k.role, std::string(k.meaning)};
    for (const PlainKey& k : keys::kPlain)
        if (k.name == key) return {Kind::Plain, KeyRole::Stats, std::string(k.meaning)};
    // A player's level: "my levels/<id>/" and the entry's suffix.
    std::string level, shown;
    if (key.starts_with(keys::kUserLevelKeyPrefix)) {
        const std::size_t from = keys::kUserLevelKeyPrefix.size();
        const std::size_t end = key.find('/', from);
        if (end == std::string_view::npos) return {};
        // The prefix keeps its closing slash: "my levels/7/ta" splits into "my levels/7/" and
        // "ta".
        level = std::string(key.substr(0, end + 1));
        shown = "of the player's own " + std::string(key.substr(from, end - from));
    } else {
        // The longest level name that prefixes the key wins, so "Night" never shadows "Night
        // Shift".
        for (const std::string& name : levels.levelNames)
            if (key.starts_with(name) && name.size() > level.size()) level = shown = name;
    }
    if (level.empty()) return {};
    const std::string_view rest = key.substr(level.size());
    for (const LevelKey& k : keys::kPerLevel) {
        if (!k.indexed && rest == k.suffix)
            return {Kind::Encrypted, k.role, std::string(k.meaning) + shown};
        // With a level named "Night Shift", the key "Night Shiftco2" leaves "co2" and reads as
        // "coin 2 collected in level Night Shift".
        if (k.indexed && rest.starts_with(k.suffix) && AllDigits(rest.substr(k.suffix.size())))
            return {Kind::Encrypted, k.role,
                    "coin " + std::string(rest.substr(k.suffix.size())) + " " +
                        std::string(k.meaning) + shown};
    }
    return {};
}

}  // namespace game
