#pragma once
// The resolved geometry of one UI object: its rectangle in its own pivot-local space and the
// matrix from that space to screen pixels (origin bottom-left, y up).
#include <array>

#include "engine/core/math.h"

namespace engine {

struct RectFrame {
    Mat4 toScreen{1.0f};
    Vec2 min{0, 0};         // lower-left corner of the rectangle, local units
    Vec2 size{0, 0};        // local units (canvas units before any local scale)
    float canvasScale = 1;  // pixels per canvas unit of the root canvas

    Vec2 ToScreen(const Vec2& local) const { return Vec2(toScreen * glm::vec4(local, 0, 1)); }
    // The screen point in local units; false when the object is flattened to nothing.
    bool ToLocal(const Vec2& screen, Vec2& local) const;
    bool Contains(const Vec2& screen) const;
    // Corners on screen: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> ScreenCorners() const;
};

}  // namespace engine
