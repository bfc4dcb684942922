// A spike: touching it from any side ends the attempt. Its hitbox is a slimmer triangle than the
// drawing, so grazing the tip of the picture is forgiven.
//
// "count" makes a row of that many spikes side by side, centred on the position, with one
// hitbox over the whole row: the slim triangles' hull, flat along the tips (no character fits
// between two tips anyway). One collider instead of one per spike keeps long rows cheap: every
// collider on the moving level is moved through the physics world on every step.
#include <fmt/format.h>

#include "engine/physics/polygon_collider2d.h"
#include "game/common/tags.h"
#include "game/level/level_fields.h"
#include "game/level/level_look.h"
#include "game/level/prefab_registry.h"

namespace game {

namespace {

constexpr int kMaxRow = 64;

int ReadCount(const engine::JsonField& entry) {
    const auto field = entry.Optional("count");
    if (!field) return 1;
    const int count = field->Int();
    if (count < 1 || count > kMaxRow)
        field->Fail(fmt::format("expected a whole number from 1 to {}, found {}", kMaxRow, count));
    return count;
}

void BuildSpike(engine::GameObject& object, const engine::JsonField& entry) {
    const engine::Vec2 size = OptionalSize(entry, {1, 1});
    const int count = ReadCount(entry);
    object.setTag(tags::kObstacle);
    const float half = 0.5f * static_cast<float>(count - 1) * size.x;
    const float base = -0.5f * size.y, tip = 0.25f * size.y;
    // One tip: the slim triangle; more: its hull over the row, flat along the tips.
    std::vector<engine::Vec2> hull{
        {-half - 0.3f * size.x, base}, {half + 0.3f * size.x, base}, {half, tip}};
    if (count > 1) hull.push_back({-half, tip});
    object.AddComponent<engine::PolygonCollider2D>(std::move(hull));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& look = count == 1 ? object : object.CreateChild("Spike");
        if (count > 1)
            look.transform().setLocalPosition({-half + static_cast<float>(i) * size.x, 0, 0});
        AddOutlinedShape(look, engine::ShapeKind::Triangle, size, LevelPalette::kBlockFill,
                         LevelPalette::kOutline, 0.09f, 0);
    }
}

const PrefabRegistration kSpike{"spike", PrefabPlacement::Section, BuildSpike, {"size", "count"}};

}  // namespace

}  // namespace game
