// The solid pieces of a level: blocks and platforms to land on (layer 6), the ground (layer 8)
// and extra ground pieces (layer 9). The cube's ground test looks for exactly these layers.
//
// Pieces at the same height must not touch end to end: a cube sliding over the seam would meet
// the next piece's upright face. Make such a run one piece with a wider "size".
#include "engine/physics/box_collider2d.h"
#include "game/common/physics_layers.h"
#include "game/common/tags.h"
#include "game/level/level_fields.h"
#include "game/level/level_look.h"
#include "game/level/prefab_registry.h"

namespace game {

namespace {

void BuildSolid(engine::GameObject& object, const engine::JsonField& entry, engine::Vec2 size,
                std::string_view tag, int layer, engine::Color fill) {
    size = OptionalSize(entry, size);
    object.setTag(tag);
    object.setLayer(layer);
    object.AddComponent<engine::BoxCollider2D>(size);
    AddOutlinedShape(object, engine::ShapeKind::Rectangle, size,
                     OptionalColour(entry, "color", fill), LevelPalette::kOutline, 0.08f, 0);
}

void BuildBlock(engine::GameObject& o, const engine::JsonField& e) {
    BuildSolid(o, e, {1, 1}, tags::kPlatform, layers::kPlatform, LevelPalette::kBlockFill);
}
void BuildPlatform(engine::GameObject& o, const engine::JsonField& e) {
    BuildSolid(o, e, {3, 0.5f}, tags::kPlatform, layers::kPlatform, LevelPalette::kBlockFill);
}
void BuildTerrain(engine::GameObject& o, const engine::JsonField& e) {
    BuildSolid(o, e, {20, 4}, tags::kTerrain, layers::kTerrain, LevelPalette::kGroundFill);
}
void BuildExtraTerrain(engine::GameObject& o, const engine::JsonField& e) {
    BuildSolid(o, e, {4, 1}, tags::kExtraTerrain, layers::kExtraTerrain, LevelPalette::kGroundFill);
}

const PrefabRegistration kBlock{"block", PrefabPlacement::Section, BuildBlock, {"size", "color"}};
const PrefabRegistration kPlatform{
    "platform", PrefabPlacement::Section, BuildPlatform, {"size", "color"}};
const PrefabRegistration kTerrain{
    "terrain", PrefabPlacement::Section, BuildTerrain, {"size", "color"}};
const PrefabRegistration kExtraTerrain{
    "extra_terrain", PrefabPlacement::Section, BuildExtraTerrain, {"size", "color"}};

}  // namespace

}  // namespace game
