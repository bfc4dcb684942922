#pragma once
// The table of every preference entry the game writes: which role's key protects it and what it
// holds. Used by the save inspector to decode a store it knows nothing else about.
#include <optional>
#include <string>
#include <string_view>

#include "game/save/key_role.h"
#include "game/save/levels.h"

namespace game {

struct SavedKeyInfo {
    enum class Kind { Encrypted, Plain, Unknown };
    Kind kind = Kind::Unknown;
    KeyRole role = KeyRole::Stats;  // meaningful for Encrypted only
    std::string meaning;            // e.g. "attempts in level Daybreak"
};

class SavedKeys {
public:
    // Looks `key` up in the table; per-level keys are recognised by the names in `levels`.
    static SavedKeyInfo Classify(std::string_view key, const Levels& levels);
};

}  // namespace game
