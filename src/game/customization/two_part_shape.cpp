/*
 * Turns the saved shape of a set into two coloured sprites. AddTo builds the renderers and the
 * component, and Apply reads the saved index again each time it runs, so a changed choice shows
 * after the next call.
 */
#include "game/customization/two_part_shape.h"

#include "engine/render/sprite_renderer.h"

namespace game {

TwoPartShape::TwoPartShape(ShapeSet set, const CustomizationData& data,
                           engine::SpriteRenderer* firstPart, engine::SpriteRenderer* secondPart,
                           Tint tint)
    : _set(set), _data(&data), _firstPart(firstPart), _secondPart(secondPart), _tint(tint) {}

TwoPartShape& TwoPartShape::AddTo(engine::GameObject& owner, ShapeSet set,
                                  const CustomizationData& data, int sortingOrder, Tint tint) {
    engine::GameObject& first = owner.CreateChild("FirstPart");
    engine::GameObject& second = first.CreateChild("SecondPart");
    auto& firstPart = first.AddComponent<engine::SpriteRenderer>();
    firstPart.setSortingOrder(sortingOrder);
    auto& secondPart = second.AddComponent<engine::SpriteRenderer>();
    secondPart.setSortingOrder(sortingOrder + 1);
    return owner.AddComponent<TwoPartShape>(set, data, &firstPart, &secondPart, tint);
}

void TwoPartShape::Awake() {
    Apply();
}

void TwoPartShape::Apply() {
    _shapeIndex = SavedShapeIndex(*_data, _set);
    // No range check is needed: SavedShapeIndex falls back to 0 for an index outside the set. The
    // set must hold at least one shape.
    const ShapesSprites& shape = ShapesOf(*_data, _set)[static_cast<std::size_t>(_shapeIndex)];
    if (_firstPart) _firstPart->setSprite(shape.firstPart);
    if (_secondPart) _secondPart->setSprite(shape.secondPart);
    // Returns before any colour is set, so the owner's colours survive a redraw.
    if (_tint == Tint::Kept) return;
    if (_firstPart) _firstPart->setColor(_data->topColor);
    if (_secondPart) _secondPart->setColor(_data->bottomColor);
}

}  // namespace game
