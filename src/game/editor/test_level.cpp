#include "game/editor/test_level.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace game {

namespace {

using nlohmann::json;

// How far after the start each of the marker's portals stands: passed within the first second.
constexpr float kFirstPortalX = 1;
constexpr float kPortalGap = 1.5f;

const char* StatePortalTag(const std::string& state) {
    if (state == "Gravity") return "GravityActivation";
    if (state == "Mirrored") return "MirrorActivation";
    if (state == "Size") return "SizeActivation";
    return nullptr;
}

}  // namespace

const std::vector<std::string>& StartMarker::Forms() {
    static const std::vector<std::string> forms = {"Cube", "Ship", "Ball", "UFO"};
    return forms;
}
const std::vector<std::string>& StartMarker::Speeds() {
    static const std::vector<std::string> speeds = {"Slow", "Normal", "Fast", "VeryFast",
                                                    "ExtremelyFast"};
    return speeds;
}
const std::vector<std::string>& StartMarker::States() {
    static const std::vector<std::string> states = {"Forward", "Gravity", "Mirrored", "Size"};
    return states;
}

std::optional<LevelDocument> MakeTestLevel(const LevelDocument& doc, const StartMarker& marker,
                                           std::string& error) {
    if (!marker.placed) return doc;
    const DocumentEntry* end = doc.FirstOf("end_checkpoint");
    const float dx = marker.at.x;
    if (end && end->position().x <= dx) {
        error = "the start marker stands at or past the end";
        return std::nullopt;
    }
    LevelDocument test = doc;
    // One section, all on from the start: the sections before the marker would otherwise keep
    // the ones after it switched off.
    test.sections = {"Test"};
    std::erase_if(test.entries, [](const DocumentEntry& e) { return e.prefab() == "turn_off"; });
    const float endX = end ? end->position().x - dx : 0;
    for (DocumentEntry& e : test.entries) {
        if (e.section != DocumentEntry::kLevelObjects) e.section = 0;
        const engine::Vec2 p = e.position();
        if (e.prefab() != "coin_list") {
            e.setPosition({p.x - dx, p.y});
            continue;
        }
        // Coins behind the start wait at the end, where the rules of a level allow them.
        const std::vector<engine::Vec2> coins = e.coins();
        for (std::size_t i = 0; i < coins.size(); ++i)
            e.setCoin(i, {coins[i].x - dx > 0 ? coins[i].x - dx : endX, coins[i].y});
    }
    float x = kFirstPortalX;
    auto portal = [&](json entry) {
        entry["position"] = json::array({x, marker.at.y});
        test.entries.push_back({test.NewId(), 0, std::move(entry)});
        x += kPortalGap;
    };
    if (marker.form != "Cube") portal({{"prefab", "form_portal"}, {"form", marker.form}});
    if (marker.speed != "Normal") portal({{"prefab", "speed_portal"}, {"speed", marker.speed}});
    if (const char* tag = StatePortalTag(marker.state))
        portal({{"prefab", "portal"}, {"tag", tag}});
    ++test.revision;
    return test;
}

}  // namespace game
