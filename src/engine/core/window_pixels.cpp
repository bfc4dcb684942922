#include "engine/core/window_pixels.h"

namespace engine {

SDL_Point WindowPixels(SDL_Window* window) {
    SDL_Point p{0, 0};
    if (!window) return p;
    // Its renderer's output is the drawn size; before there is one, points and pixels agree.
    if (SDL_Renderer* r = SDL_GetRenderer(window);
        r && SDL_GetRendererOutputSize(r, &p.x, &p.y) == 0)
        return p;
    SDL_GetWindowSize(window, &p.x, &p.y);
    return p;
}

}  // namespace engine
