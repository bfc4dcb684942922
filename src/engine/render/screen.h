#pragma once
// The size of the screen the game is drawn on: the game's area of the window (all of it, or the
// 4:3 band of a portrait window, see GameArea), or of the configured offscreen size in headless
// runs. Everything laid out on the screen (camera, canvases) uses this size.
#include "engine/core/game_area.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // The window's (or the headless screen's) whole size, bars included.
    static int windowWidth();
    static int windowHeight();
    // Where the game is drawn inside the window.
    static GameArea area();
};

}  // namespace engine
