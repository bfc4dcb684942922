#pragma once
// A picture made of filled shapes in one colour, read from a JSON file (see sprite_library.h for
// the format). Its triangles are kept in the unit box centred on the origin, so whoever draws it
// stretches them over the rectangle it is drawn in; `nativeSize` (pixels) is the size it was drawn
// for, and 100 pixels make one world unit.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/storage/json_field.h"

namespace engine {

struct VectorSprite {
    static constexpr float kPixelsPerUnit = 100;

    std::string name;            // its name in the library, e.g. "cube/cube_01_first"
    Vec2 nativeSize{100, 100};   // pixels
    std::vector<Vec2> points;    // unit box: x and y in [-0.5, 0.5] for points inside the size
    std::vector<int> triangles;  // index triples into `points`

    Vec2 worldSize() const { return nativeSize / kPixelsPerUnit; }

    // {"version": 1, "size": [w, h], "shapes": [...]}; throws JsonError naming the field.
    static VectorSprite FromJson(std::string name, const JsonField& json);
};

// Sprites are shared, read-only content: renderers hold them for as long as they draw them.
using SpriteRef = std::shared_ptr<const VectorSprite>;

}  // namespace engine
