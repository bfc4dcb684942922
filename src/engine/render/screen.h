#pragma once
// The size of the screen the game is drawn on: the window's client area in pixels, or the
// configured offscreen size in headless runs.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
};

}  // namespace engine
