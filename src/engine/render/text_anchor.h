#pragma once
// Where a block of text sits relative to its reference point or rectangle.
#include "engine/core/math.h"
#include "engine/render/label_cache.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The anchor as fractions of the block: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline Vec2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// Line alignment that goes with the anchor's column.
inline TextAlign AnchorAlign(TextAnchor a) {
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
}

}  // namespace engine
