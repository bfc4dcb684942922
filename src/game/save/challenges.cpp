#include "game/save/challenges.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace game {

// ordered_json keeps insertion order, so the index is written before the percentage.
nlohmann::ordered_json Challenges::ToJson() const {
    nlohmann::ordered_json json;
    json["challengeIndex"] = challengeIndex;
    json["challengePercentage"] = challengePercentage;
    return json;
}

namespace {

// A field written from a 32-bit integer; anything else marks the file as damaged.
void ReadInt(const nlohmann::json& entry, const char* name, std::int32_t& field) {
    auto it = entry.find(name);
    if (it == entry.end()) return;
    // Unsigned comes first because is_number_integer() is true for unsigned values too:
    // 18446744073709551615 read as int64 would become -1 and pass the range test. A float such as
    // 3.0 is refused.
    const bool fits = it->is_number_unsigned()  ? it->get<std::uint64_t>() <= INT32_MAX
                      : it->is_number_integer() ? it->get<std::int64_t>() >= INT32_MIN &&
                                                      it->get<std::int64_t>() <= INT32_MAX
                                                : false;
    if (!fits)
        throw nlohmann::json::type_error::create(302, std::string(name) + " is not an integer",
                                                 &*it);
    field = it->get<std::int32_t>();
}

}  // namespace

Challenges Challenges::FromJson(const nlohmann::json& json) {
    Challenges entry;
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "challenge entry is not an object", &json);
    ReadInt(json, "challengeIndex", entry.challengeIndex);
    ReadInt(json, "challengePercentage", entry.challengePercentage);
    // Progress is a percentage: whatever else a file says, it is read as the nearest one.
    entry.challengePercentage = std::clamp(entry.challengePercentage, 0, 100);
    return entry;
}

}  // namespace game
