// The end of the level: a trigger spanning the level's height, drawn as a bright gate.
#include <fmt/format.h>

#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/tags.h"
#include "game/level/level_fields.h"
#include "game/level/prefab_registry.h"

namespace game {

namespace {

void BuildEndCheckpoint(engine::GameObject& object, const engine::JsonField& entry) {
    object.setTag(tags::kEndCheckpoint);
    object.AddComponent<engine::BoxCollider2D>(OptionalSize(entry, {1, 60})).setIsTrigger(true);
    object.AddComponent<engine::SpriteRenderer>(
        engine::ShapeKind::Rectangle, engine::Vec2(0.4f, 40), engine::Color(1, 1, 1, 0.55f), 2);
}

// Progress is measured from the start towards the checkpoint: one behind the start could never
// be reached.
void CheckEndCheckpoint(const engine::GameObject&, const engine::JsonField& entry,
                        const LevelLayout& layout) {
    const engine::JsonField position = entry["position"];
    if (const float x = ReadVector2(position).x; x <= layout.startX)
        position.Fail(fmt::format("the end checkpoint at x {} is not ahead of the start (x {})", x,
                                  layout.startX));
}

const PrefabRegistration kEndCheckpoint{{.name = "end_checkpoint",
                                         .placement = PrefabPlacement::Level,
                                         .build = BuildEndCheckpoint,
                                         .fields = {"size"},
                                         .aliases = {},
                                         .onePerLevel = true,
                                         .check = CheckEndCheckpoint}};

}  // namespace

}  // namespace game
