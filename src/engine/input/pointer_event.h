#pragma once
#include "engine/core/math.h"

namespace engine {

// One finger (or the left mouse button, or the Space/Up keys standing in for a finger), or a turn
// of the mouse wheel over `position`. Positions are screen pixels, origin bottom-left, y up.
struct PointerEvent {
    enum class Kind { Down, Up, Move, Wheel };
    Kind kind = Kind::Down;
    Vec2 position{0, 0};
    // Wheel: notches turned, positive away from the player (towards the top of a list).
    float wheel = 0;
    // The Space and Up keys' finger: it plays, and presses no control (those keys press the
    // focused control themselves).
    bool fromKey = false;
};

}  // namespace engine
