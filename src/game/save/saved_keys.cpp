/*
 * Explains a raw preference key by trying the fixed names, then the plain ones, then a level name
 * followed by a per-level suffix. A key that fits none of them comes back as Unknown, the default
 * of SavedKeyInfo.
 */
#include "game/save/saved_keys.h"

namespace game {

namespace {

bool AllDigits(std::string_view s) {
    // An indexed key needs its index: a level name followed by a bare "co" is not recognised.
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
    // The longest level name that prefixes the key wins, so "Night" never shadows "Night Shift".
    const std::string* level = nullptr;
    for (const std::string& name : levels.levelNames)
        if (key.starts_with(name) && (!level || name.size() > level->size())) level = &name;
    if (!level) return {};
    const std::string_view rest = key.substr(level->size());
    for (const LevelKey& k : keys::kPerLevel) {
        if (!k.indexed && rest == k.suffix)
            return {Kind::Encrypted, k.role, std::string(k.meaning) + *level};
        // For a level named Daybreak, "Daybreakco2" leaves "co2", whose tail "2" is all digits,
        // giving "coin 2 collected in level Daybreak".
        if (k.indexed && rest.starts_with(k.suffix) && AllDigits(rest.substr(k.suffix.size())))
            return {Kind::Encrypted, k.role,
                    "coin " + std::string(rest.substr(k.suffix.size())) + " " +
                        std::string(k.meaning) + *level};
    }
    return {};
}

}  // namespace game
