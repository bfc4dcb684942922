#pragma once
// A window's size in the pixels its picture is drawn in. On a high-density screen (a browser page
// at a device pixel ratio of 2, a phone) that is more than its size in the points that window,
// mouse and touch events speak in: the game lays itself out and draws in these pixels, so it is
// sharp there, and the input system turns every event's place into them.
#include <SDL.h>

namespace engine {

// {0, 0} without a window.
SDL_Point WindowPixels(SDL_Window* window);

}  // namespace engine
