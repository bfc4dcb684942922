/*
 * Loads the palette, the two current colours and the five shape lists, and refuses lists too short
 * for the default selections. All shape lists go through one helper that applies the same minimum.
 */
#include "game/save/customization_data.h"

namespace game {

namespace {

// File order is kept because saved selections are positions: inserting a shape anywhere but at the
// end changes what existing saves show.
std::vector<ShapesSprites> ReadShapes(const engine::JsonField& field,
                                      const engine::SpriteLibrary& sprites) {
    std::vector<ShapesSprites> shapes;
    for (const engine::JsonField& item : field.Items())
        shapes.push_back(ShapesSprites::FromJson(item, sprites));
    // Saved shape indices start at 0, so every list needs a first entry.
    if (shapes.empty()) field.Fail("expected at least one shape");
    return shapes;
}

}  // namespace

CustomizationData CustomizationData::FromJson(const engine::JsonField& json,
                                              const engine::SpriteLibrary& sprites) {
    json.RequireVersion(1);
    CustomizationData d;
    // Held as a field so that a short palette is reported on the array itself. Entries count from
    // 0, so three colours end at entry 2 and entry 3 needs a fourth.
    const engine::JsonField colors = json["colors"];
    for (const engine::JsonField& item : colors.Items()) d.colors.push_back(item.Colour());
    // The second slot's default is palette entry 3.
    if (d.colors.size() < 4) colors.Fail("expected at least 4 colours");
    d.topColor = json["topColor"].Colour();
    d.bottomColor = json["bottomColor"].Colour();
    d.cubeSprites = ReadShapes(json["cubeSprites"], sprites);
    d.shipSprites = ReadShapes(json["shipSprites"], sprites);
    d.circleSprites = ReadShapes(json["circleSprites"], sprites);
    d.ufoSprites = ReadShapes(json["ufoSprites"], sprites);
    d.coinSprites = ReadShapes(json["coinSprites"], sprites);
    return d;
}

}  // namespace game
