#pragma once
// Where in a window the game is drawn. Screens from 4:3 to as wide as they come use the whole
// window; a window narrower than 4:3 (a portrait window) shows the game at 4:3 in a band across
// its middle, with black bars above and below, so every screen is laid out for a landscape view.
#include "engine/core/math.h"

namespace engine {

struct GameArea {
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;

    int x = 0, y = 0;           // top-left corner in the window's pixels (y down)
    int width = 0, height = 0;  // pixels

    // The area of a window of `windowWidth` x `windowHeight` pixels.
    static GameArea Of(int windowWidth, int windowHeight);
    // A window point (pixels, top-left origin, y down) in the game's pixels (bottom-left origin,
    // y up); points on the bars lie outside [0, width] x [0, height].
    Vec2 FromWindow(Vec2 windowPoint) const;
};

}  // namespace engine
