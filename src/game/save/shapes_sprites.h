#pragma once
// The two parts of one character or coin shape.
#include <string>

#include "engine/storage/json_field.h"

namespace game {

struct ShapesSprites {
    std::string firstPart;   // sprite drawn in the first colour (name under assets/sprites)
    std::string secondPart;  // sprite drawn in the second colour

    static ShapesSprites FromJson(const engine::JsonField& json);
};

}  // namespace game
