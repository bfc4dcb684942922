#pragma once
// One UI element under a screen point.
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object of the graphic that was hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // its root canvas
    int depth = 0;             // draw position within the canvas (higher: drawn later)
    Vec2 screenPosition{0, 0};
};

}  // namespace engine
