/*
 * Turns the challenge progress record into JSON and back, refusing a document of the wrong shape
 * by throwing, so a damaged file is not taken for a fresh start.
 */
#include "game/save/player_data.h"

namespace game {

nlohmann::ordered_json PlayerData::ToJson() const {
    // An empty record still writes its list as [], which FromJson accepts; a missing list it
    // refuses.
    nlohmann::ordered_json saves = nlohmann::ordered_json::array();
    for (const Challenges& entry : challengeSaves) saves.push_back(entry.ToJson());
    nlohmann::ordered_json json;
    json["challengeSaves"] = std::move(saves);
    return json;
}

PlayerData PlayerData::FromJson(const nlohmann::json& json) {
    PlayerData data;
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "player data is not an object", &json);
    // Without its list the file holds no progress at all: damaged, not empty.
    auto it = json.find("challengeSaves");
    if (it == json.end() || !it->is_array())
        throw nlohmann::json::type_error::create(302, "challengeSaves is not a list", &json);
    for (const auto& entry : *it) data.challengeSaves.push_back(Challenges::FromJson(entry));
    return data;
}

}  // namespace game
