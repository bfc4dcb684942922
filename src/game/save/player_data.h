#pragma once
// The record of the challenge progress file "cll": one entry per challenge definition, matched by
// position.
#include <nlohmann/json.hpp>

#include <vector>

#include "game/save/challenges.h"

namespace game {

struct PlayerData {
    std::vector<Challenges> challengeSaves;

    nlohmann::ordered_json ToJson() const;
    static PlayerData FromJson(const nlohmann::json& json);
    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace game
