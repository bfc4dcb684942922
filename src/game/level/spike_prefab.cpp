// A spike: touching it from any side ends the attempt. Its hitbox is a slimmer triangle than the
// drawing, so grazing the tip of the picture is forgiven.
#include "engine/physics/polygon_collider2d.h"
#include "game/common/tags.h"
#include "game/level/level_fields.h"
#include "game/level/level_look.h"
#include "game/level/prefab_registry.h"

namespace game {

namespace {

void BuildSpike(engine::GameObject& object, const engine::JsonField& entry) {
    const engine::Vec2 size = OptionalSize(entry, {1, 1});
    object.setTag(tags::kObstacle);
    object.AddComponent<engine::PolygonCollider2D>(std::vector<engine::Vec2>{
        {-0.3f * size.x, -0.5f * size.y}, {0.3f * size.x, -0.5f * size.y}, {0, 0.25f * size.y}});
    AddOutlinedShape(object, engine::ShapeKind::Triangle, size, LevelPalette::kBlockFill,
                     LevelPalette::kOutline, 0.09f, 0);
}

const PrefabRegistration kSpike{"spike", PrefabPlacement::Section, BuildSpike, {"size"}};

}  // namespace

}  // namespace game
