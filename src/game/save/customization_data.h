#pragma once
// The colour palette and shape lists offered in the menu, and the character's current colours.
#include <vector>

#include "engine/core/math.h"
#include "engine/storage/json_field.h"
#include "game/save/shapes_sprites.h"

namespace game {

struct CustomizationData {
    std::vector<engine::Color> colors;  // palette for both colour slots
    // Current first and second colour; the colour picker overwrites them in memory.
    engine::Color topColor;
    engine::Color bottomColor;
    // Indexed by the saved shape indices ("cuSh", "shSh", "ciSh", "ufSh", "coSh").
    std::vector<ShapesSprites> cubeSprites;
    std::vector<ShapesSprites> shipSprites;
    std::vector<ShapesSprites> circleSprites;
    std::vector<ShapesSprites> ufoSprites;
    std::vector<ShapesSprites> coinSprites;

    // {"version": 1, <every field>}; shapes name sprites of `sprites`.
    static CustomizationData FromJson(const engine::JsonField& json,
                                      const engine::SpriteLibrary& sprites);
};

}  // namespace game
