// The end of the level: a trigger spanning the level's height, drawn as a bright gate.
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

const PrefabRegistration kEndCheckpoint{
    "end_checkpoint", PrefabPlacement::Level, BuildEndCheckpoint, {"size"}};

}  // namespace

}  // namespace game
