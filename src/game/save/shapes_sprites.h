#pragma once
// The two parts of one character or coin shape.
#include "engine/render/sprite_library.h"
#include "engine/storage/json_field.h"

namespace game {

struct ShapesSprites {
    engine::SpriteRef firstPart;   // drawn in the first colour
    engine::SpriteRef secondPart;  // drawn in the second colour, over the first

    // {"firstPart": name, "secondPart": name}, names of sprites in `sprites`.
    static ShapesSprites FromJson(const engine::JsonField& json,
                                  const engine::SpriteLibrary& sprites);
};

// The sprite named by `field` (text); fails naming the field when `sprites` has none of that name.
engine::SpriteRef ReadSprite(const engine::JsonField& field, const engine::SpriteLibrary& sprites);

}  // namespace game
