#include "game/save/saved_keys.h"

#include <array>

namespace game {

namespace {

struct Exact {
    std::string_view key;
    SavedKeyInfo::Kind kind;
    KeyRole role;
    std::string_view meaning;
};

using K = SavedKeyInfo::Kind;
constexpr std::array<Exact, 19> kExact = {{
    {"ta", K::Encrypted, KeyRole::LevelStats, "attempts over all levels"},
    {"tj", K::Encrypted, KeyRole::LevelStats, "jumps over all levels"},
    {"cs", K::Encrypted, KeyRole::LevelStats, "coins collected over all levels"},
    {"cl", K::Encrypted, KeyRole::LevelStats, "levels completed"},
    {"cuSh", K::Encrypted, KeyRole::Shapes, "cube shape index"},
    {"shSh", K::Encrypted, KeyRole::Shapes, "ship shape index"},
    {"ciSh", K::Encrypted, KeyRole::Shapes, "ball shape index"},
    {"ufSh", K::Encrypted, KeyRole::Shapes, "UFO shape index"},
    {"coSh", K::Encrypted, KeyRole::Shapes, "coin shape index"},
    {"toco", K::Encrypted, KeyRole::Colour, "palette index of the first colour"},
    {"botco", K::Encrypted, KeyRole::Colour, "palette index of the second colour"},
    {"{ar_val}", K::Encrypted, KeyRole::Settings, "automatic retry (1 on)"},
    {"{pb_val}", K::Encrypted, KeyRole::Settings, "progress bar shown (1 shown)"},
    {"sfx_vol", K::Encrypted, KeyRole::Volume, "sound-effects volume x 100"},
    {"music_vol", K::Encrypted, KeyRole::Volume, "music volume x 100"},
    {"@1rate@2", K::Encrypted, KeyRole::Review, "rated (1 once rated)"},
    {"FirstLogEvent", K::Plain, KeyRole::Stats, "last analytics event of the first group"},
    {"SecondLogEvent", K::Plain, KeyRole::Stats, "last analytics event of the second group"},
    {"ThirdLogEvent", K::Plain, KeyRole::Stats, "last analytics event of the third group"},
}};

struct Suffix {
    std::string_view suffix;
    std::string_view meaning;
};
constexpr std::array<Suffix, 5> kLevelSuffixes = {{
    {"pnm", "best progress in level "},
    {"ta", "attempts in level "},
    {"tj", "jumps in level "},
    {"cs", "coins collected in level "},
    {"lf", "completed level "},
}};

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

SavedKeyInfo SavedKeys::Classify(std::string_view key, const Levels& levels) {
    for (const Exact& e : kExact)
        if (e.key == key) return {e.kind, e.role, std::string(e.meaning)};
    // The longest level name that prefixes the key wins, so "Night" never shadows "Night Shift".
    const std::string* level = nullptr;
    for (const std::string& name : levels.levelNames)
        if (key.starts_with(name) && (!level || name.size() > level->size())) level = &name;
    if (!level) return {};
    const std::string_view rest = key.substr(level->size());
    for (const Suffix& s : kLevelSuffixes)
        if (rest == s.suffix)
            return {SavedKeyInfo::Kind::Encrypted, KeyRole::Stats, std::string(s.meaning) + *level};
    if (rest.starts_with("co") && AllDigits(rest.substr(2)))
        return {SavedKeyInfo::Kind::Encrypted, KeyRole::Coin,
                "coin " + std::string(rest.substr(2)) + " collected in level " + *level};
    return {};
}

}  // namespace game
