#pragma once
// The name of a saved entry together with the role of the cipher key that protects it, so no
// entry can be written under one key and read under another. The game's entries are constants
// of the table in saved_keys.h; per-level entries are made from a level's name by their format.
#include <string>
#include <string_view>

#include "game/save/key_role.h"

namespace game {

// One entry of the preference store, as SaveValue and LoadValueOr take it.
struct SaveKey {
    std::string name;
    KeyRole role;
};

// An entry with a name of its own (a game-wide total, a setting, a volume).
struct FixedKey {
    std::string_view name;
    KeyRole role;
    std::string_view meaning;  // for the save inspector

    operator SaveKey() const { return {std::string(name), role}; }
};

// The format of an entry kept per level: the level's name, then `suffix`, then for an indexed
// entry the index (the coins of a level).
struct LevelKey {
    std::string_view suffix;
    KeyRole role;
    std::string_view meaning;  // for the save inspector, followed by the level's name
    bool indexed = false;

    SaveKey For(std::string_view levelName) const {
        return {std::string(levelName) + std::string(suffix), role};
    }
    SaveKey For(std::string_view levelName, int index) const {
        return {std::string(levelName) + std::string(suffix) + std::to_string(index), role};
    }
};

// An entry kept as plain text (the analytics bookkeeping); never read through the cipher.
struct PlainKey {
    std::string_view name;
    std::string_view meaning;
};

}  // namespace game
