#pragma once
// Scanline fills written straight into a 32-bit ARGB surface. SDL's software renderer draws
// small shapes slowly (it tests every pixel of a triangle's bounding box, and fills axis-aligned
// quads with streaming stores); drawing offscreen frames through these keeps a level frame well
// under the frame budget.
#include <SDL.h>

#include <span>

#include "engine/core/math.h"

namespace engine {

// Fills the pixels inside `clip` whose centres lie inside the convex polygon `points` (pixels,
// y down), blending by the colour's alpha. Adjacent polygons sharing an edge never both cover a
// pixel.
void FillConvexOnSurface(SDL_Surface& surface, std::span<const Vec2> points, SDL_Color color,
                         const SDL_Rect& clip);

}  // namespace engine
