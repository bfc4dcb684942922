#pragma once
// The vector look shared by level objects: a shape filled with one colour inside an outline of
// another, both centred on the object.
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

struct LevelPalette {
    static constexpr engine::Color kOutline{0.92f, 0.96f, 1.0f, 1.0f};
    static constexpr engine::Color kBlockFill{0.03f, 0.05f, 0.12f, 0.92f};
    static constexpr engine::Color kGroundFill{0.05f, 0.12f, 0.36f, 1.0f};
    static constexpr engine::Color kCoin{1.0f, 0.84f, 0.1f, 1.0f};
    static constexpr engine::Color kCoinInner{0.95f, 0.6f, 0.05f, 1.0f};
};

// Draws `shape` of `size` in `outline` on the object and, on a child, the same shape shrunk by
// `edge` on every side in `fill`, just above it.
void AddOutlinedShape(engine::GameObject& object, engine::ShapeKind shape, engine::Vec2 size,
                      engine::Color fill, engine::Color outline, float edge, int sortingOrder);

}  // namespace game
