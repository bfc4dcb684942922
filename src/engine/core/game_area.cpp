/*
 * Fits the game's picture into a window and converts window points to it.
 */
#include "engine/core/game_area.h"

#include <algorithm>
#include <cmath>

namespace engine {

GameArea GameArea::Of(int windowWidth, int windowHeight) {
    GameArea a;
    a.width = std::max(1, windowWidth);
    a.height = std::max(1, windowHeight);
    if (static_cast<float>(a.width) < kNarrowestAspect * static_cast<float>(a.height)) {
        // A 600 x 1000 window gets a band 600 / (4/3) = 450 pixels high, starting at y = (1000 -
        // 450) / 2 = 275.
        const int band = std::max(1, static_cast<int>(std::lround(a.width / kNarrowestAspect)));
        a.y = (a.height - band) / 2;
        a.height = band;
    }
    return a;
}

Vec2 GameArea::FromWindow(Vec2 p) const {
    return {p.x - static_cast<float>(x),
            static_cast<float>(height) - (p.y - static_cast<float>(y))};
}

}  // namespace engine
