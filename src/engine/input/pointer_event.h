#pragma once
#include "engine/core/math.h"

namespace engine {

// One finger (or the left mouse button, or the Space/Up keys standing in for a finger).
// Positions are screen pixels, origin bottom-left, y up.
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Down;
    Vec2 position{0, 0};
};

}  // namespace engine
