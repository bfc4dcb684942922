#pragma once
// What the editor can place: every prefab of the registry, one item for each value of the field
// that says which kind it is (each portal tag, form and speed, each decoration shape), and what
// the editor knows of each prefab's extent where its entry gives none.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct PaletteItem {
    std::string label;     // what the palette's button says
    nlohmann::json entry;  // the entry placed (its "position" is set where it goes)
};

class EditorPalette {
public:
    // Every registered prefab, in the registry's order, its kinds together.
    static std::vector<PaletteItem> Items();

    // The extent of an entry of `prefab` without a "size" (what its prefab builds).
    static engine::Vec2 DefaultSize(std::string_view prefab);
    // Whether its entries take a "size" (and so can be resized) or a row "count".
    static bool TakesField(std::string_view prefab, std::string_view field);
    // Whether its entries belong in the level's own objects rather than in a section (the end,
    // the coins, the attempt text; the ground, which must not switch off with a section).
    static bool LevelWide(std::string_view prefab);
    // Whether a level holds at most one.
    static bool OnePerLevel(std::string_view prefab);
};

}  // namespace game
