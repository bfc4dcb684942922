#pragma once
// The shipped levels. A level's name is the prefix of every per-level saved key.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/json_field.h"

namespace game {

struct Levels {
    std::int32_t maxLevels = 0;  // number of level pages
    std::vector<std::string> levelNames;

    // {"version": 1, "maxLevels": N, "levelNames": [...]}
    static Levels FromJson(const engine::JsonField& json);
};

}  // namespace game
