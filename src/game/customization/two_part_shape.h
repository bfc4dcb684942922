#pragma once
// Draws one shape of a shape set on two sprite renderers: the shape saved for the set (the first
// when none is saved), its first part in the first colour and its second part, drawn over it, in
// the second colour. Every character form and the coins build their picture with it:
//
//   TwoPartShape& look = TwoPartShape::AddTo(ship, ShapeSet::Ship, data.customizationData, 10);
//   shipScene.firstPart = look.firstPart();      // the renderers, e.g. to blink or fade them
//   shipScene.secondPart = look.secondPart();
//
// The shape and colours are applied when the component is created (so a scene built after the
// menu shows the player's choice) and again by Apply().
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/customization/shape_set.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class TwoPartShape : public engine::Behaviour {
public:
    // CurrentColours: first part topColor, second part bottomColor of the customisation data.
    // Kept: the owner colours the parts itself (a coin's gold or white look).
    enum class Tint { CurrentColours, Kept };

    // The renderers belong to the owner's objects and live as long as the component; `data` is
    // the run's customisation data.
    TwoPartShape(ShapeSet set, const CustomizationData& data, engine::SpriteRenderer* firstPart,
                 engine::SpriteRenderer* secondPart, Tint tint = Tint::CurrentColours);

    // Adds a child "FirstPart" of `owner` drawn at `sortingOrder`, with a child "SecondPart"
    // drawn at `sortingOrder` + 1 (so squeezing or turning the first part carries the second),
    // and the component on `owner`.
    static TwoPartShape& AddTo(engine::GameObject& owner, ShapeSet set,
                               const CustomizationData& data, int sortingOrder,
                               Tint tint = Tint::CurrentColours);

    engine::SpriteRenderer* firstPart() const { return _firstPart; }
    engine::SpriteRenderer* secondPart() const { return _secondPart; }
    ShapeSet shapeSet() const { return _set; }
    // The shape drawn, an index into the set.
    std::int32_t shapeIndex() const { return _shapeIndex; }

    // Reads the saved shape and draws it, in the current colours unless they are kept.
    void Apply();

    // Applies the saved shape.
    void Awake() override;

private:
    ShapeSet _set;
    const CustomizationData* _data;
    engine::SpriteRenderer* _firstPart;
    engine::SpriteRenderer* _secondPart;
    Tint _tint;
    std::int32_t _shapeIndex = 0;
};

}  // namespace game
