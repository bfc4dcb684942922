/*
 * Resolves a shape's two sprite names through the library while the JSON is read, so that an
 * unknown name is reported against its own field and not discovered later when drawing.
 */
#include "game/save/shapes_sprites.h"

namespace game {

ShapesSprites ShapesSprites::FromJson(const engine::JsonField& json,
                                      const engine::SpriteLibrary& sprites) {
    return {ReadSprite(json["firstPart"], sprites), ReadSprite(json["secondPart"], sprites)};
}

engine::SpriteRef ReadSprite(const engine::JsonField& field, const engine::SpriteLibrary& sprites) {
    const std::string name = field.Text();
    engine::SpriteRef sprite = sprites.Find(name);
    if (!sprite)
        field.Fail("expected the name of a sprite under assets/sprites, found \"" + name + "\"");
    return sprite;
}

}  // namespace game
