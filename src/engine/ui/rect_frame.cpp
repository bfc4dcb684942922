/*
 * Converts points between a rectangle's own space and the screen. Hit tests are done in local
 * space, where the rectangle is upright even when it is rotated on screen.
 */
#include "engine/ui/rect_frame.h"

#include <cmath>

namespace engine {

bool RectFrame::ToLocal(const Vec2& screen, Vec2& local) const {
    // Only the plane of the rectangle matters: invert the 2D part of the matrix.
    const float a = toScreen[0][0], b = toScreen[1][0], c = toScreen[0][1], d = toScreen[1][1];
    const float det = a * d - b * c;
    // A scale of 0 on either axis makes the determinant 0. Returning here avoids the division and
    // leaves `local` unwritten, so callers must check the result.
    if (std::abs(det) < 1e-12f) return false;
    const Vec2 p = screen - Vec2(toScreen[3][0], toScreen[3][1]);
    local = {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
    return true;
}

bool RectFrame::Contains(const Vec2& screen) const {
    Vec2 local;
    if (!ToLocal(screen, local)) return false;
    return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x &&
           local.y <= min.y + size.y;
}

std::array<Vec2, 4> RectFrame::ScreenCorners() const {
    return {ToScreen(min), ToScreen({min.x, min.y + size.y}), ToScreen(min + size),
            ToScreen({min.x + size.x, min.y})};
}

}  // namespace engine
