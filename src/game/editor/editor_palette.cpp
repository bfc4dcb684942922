/*
 * Builds the palette from the prefab registry and answers the editor's questions about a prefab by
 * its name. Items turns a prefab listed in KindsOfPrefabs into one item for each kind and gives
 * any other a single item, both starting from the entry that Defaults returns. The remaining
 * methods read a size table or the registry, and each has a fixed answer for a name that is not
 * found.
 */
#include "game/editor/editor_palette.h"

#include <cctype>
#include <map>
#include <utility>

#include "game/level/prefab_registry.h"

namespace game {

namespace {

using nlohmann::json;

// The field that picks the kind of a prefab, and its values with their labels.
struct Kinds {
    const char* field;
    // Each pair holds the value written to the entry, then the label shown for it.
    std::vector<std::pair<const char*, const char*>> values;
};

const std::map<std::string, Kinds, std::less<>>& KindsOfPrefabs() {
    // Built on the first call and kept, so the iterators and references Items takes from separate
    // calls belong to the same map.
    static const std::map<std::string, Kinds, std::less<>> kinds = {
        {"portal",
         {"tag",
          {{"DeactivatePortal", "Forward portal"},
           {"GravityActivation", "Gravity portal"},
           {"MirrorActivation", "Mirror portal"},
           {"MirrorDeactivation", "Unmirror portal"},
           {"SizeActivation", "Small portal"},
           {"SizeDeactivation", "Big portal"}}}},
        {"form_portal",
         {"form",
          {{"Cube", "Cube portal"},
           {"Ship", "Ship portal"},
           {"Ball", "Ball portal"},
           {"UFO", "UFO portal"}}}},
        {"speed_portal",
         {"speed",
          {{"Slow", "Slow speed"},
           {"Normal", "Normal speed"},
           {"Fast", "Fast speed"},
           {"VeryFast", "Very fast"},
           {"ExtremelyFast", "Fastest"}}}},
        {"decoration",
         {"shape",
          {{"rectangle", "Deco square"},
           {"triangle", "Deco triangle"},
           {"circle", "Deco circle"}}}},
    };
    return kinds;
}

// Makes a label from a registry name: "high_jump_pad" becomes "High jump pad".
std::string Label(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == '_') c = ' ';
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// What a placed entry needs beyond its prefab and position.
json Defaults(std::string_view prefab) {
    // A coin_list starts with three coins in a row, at 0, 3 and 6.
    if (prefab == "coin_list") return {{"coins", json::array({{0, 0}, {3, 0}, {6, 0}})}};
    return json::object();
}

}  // namespace

std::vector<PaletteItem> EditorPalette::Items() {
    std::vector<PaletteItem> items;
    for (const std::string& name : PrefabRegistry::Instance().Names()) {
        json entry = Defaults(name);
        entry["prefab"] = name;
        const auto kinds = KindsOfPrefabs().find(name);
        if (kinds == KindsOfPrefabs().end()) {
            items.push_back({name == "coin_list"        ? "Coins"
                             : name == "end_checkpoint" ? "End"
                                                        : Label(name),
                             entry});
            continue;
        }
        for (const auto& [value, label] : kinds->second.values) {
            // Copied for each kind, so every item has an entry of its own. For "portal" this gives
            // six items, one of them labelled "Mirror portal" with "tag" set to
            // "MirrorActivation".
            json kind = entry;
            kind[kinds->second.field] = value;
            items.push_back({label, kind});
        }
    }
    return items;
}

engine::Vec2 EditorPalette::DefaultSize(std::string_view prefab) {
    static const std::map<std::string, engine::Vec2, std::less<>> sizes = {
        {"platform", {3, 0.5f}},  {"terrain", {20, 4}},        {"extra_terrain", {4, 1}},
        {"portal", {1, 3}},       {"form_portal", {1, 3}},     {"speed_portal", {1, 3}},
        {"turn_off", {0.5f, 60}}, {"end_checkpoint", {1, 60}}, {"high_jump_pad", {1, 0.4f}},
        {"sparkles", {2, 2}},     {"attempt_text", {4, 1.2f}},
    };
    // The map's std::less<> lets find take the string_view without building a string. A prefab not
    // in the table counts as 1 by 1.
    const auto it = sizes.find(prefab);
    return it == sizes.end() ? engine::Vec2(1, 1) : it->second;
}

bool EditorPalette::TakesField(std::string_view prefab, std::string_view field) {
    const Prefab* p = PrefabRegistry::Instance().Find(prefab);
    // An unregistered prefab takes no field.
    if (!p) return false;
    for (const std::string& f : p->fields)
        if (f == field) return true;
    return false;
}

bool EditorPalette::LevelWide(std::string_view prefab) {
    const Prefab* p = PrefabRegistry::Instance().Find(prefab);
    // An unknown name counts as level-wide, and the two ground prefabs do so whatever placement
    // the registry gives them.
    return !p || p->placement != PrefabPlacement::Section || prefab == "terrain" ||
           prefab == "extra_terrain";
}

bool EditorPalette::OnePerLevel(std::string_view prefab) {
    const Prefab* p = PrefabRegistry::Instance().Find(prefab);
    return p && p->onePerLevel;
}

}  // namespace game
