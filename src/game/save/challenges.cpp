#include "game/save/challenges.h"

namespace game {

nlohmann::ordered_json Challenges::ToJson() const {
    nlohmann::ordered_json json;
    json["challengeIndex"] = challengeIndex;
    json["challengePercentage"] = challengePercentage;
    return json;
}

Challenges Challenges::FromJson(const nlohmann::json& json) {
    Challenges entry;
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "challenge entry is not an object", &json);
    if (auto it = json.find("challengeIndex"); it != json.end())
        entry.challengeIndex = it->get<std::int32_t>();
    if (auto it = json.find("challengePercentage"); it != json.end())
        entry.challengePercentage = it->get<std::int32_t>();
    return entry;
}

}  // namespace game
