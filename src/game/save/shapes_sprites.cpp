#include "game/save/shapes_sprites.h"

namespace game {

ShapesSprites ShapesSprites::FromJson(const engine::JsonField& json) {
    return {json["firstPart"].Text(), json["secondPart"].Text()};
}

}  // namespace game
