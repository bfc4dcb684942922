#include "game/level/level_look.h"

#include <algorithm>

namespace game {

void AddOutlinedShape(engine::GameObject& object, engine::ShapeKind shape, engine::Vec2 size,
                      engine::Color fill, engine::Color outline, float edge, int sortingOrder) {
    object.AddComponent<engine::SpriteRenderer>(shape, size, outline, sortingOrder);
    const engine::Vec2 inner = glm::max(size - engine::Vec2(2 * edge), engine::Vec2(0.01f));
    engine::GameObject& body = object.CreateChild("Fill");
    // A triangle shrinks towards its base's middle, so keep the inner one on the same base line.
    if (shape == engine::ShapeKind::Triangle)
        body.transform().setLocalPosition({0, -(size.y - inner.y) * 0.5f + edge * 0.6f, 0});
    body.AddComponent<engine::SpriteRenderer>(shape, inner, fill, sortingOrder + 1);
}

}  // namespace game
