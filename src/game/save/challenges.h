#pragma once
// One entry of the challenge progress file.
#include <nlohmann/json.hpp>

#include <cstdint>

namespace game {

struct Challenges {
    std::int32_t challengeIndex = 0;       // position of the challenge in the definitions
    std::int32_t challengePercentage = 0;  // 0..100

    nlohmann::ordered_json ToJson() const;
    // Fields by name; a missing field keeps its default.
    static Challenges FromJson(const nlohmann::json& json);
    friend bool operator==(const Challenges&, const Challenges&) = default;
};

}  // namespace game
