// Shapes that only decorate: drawn behind the level, touched by nothing.
#include "engine/render/sprite_renderer.h"
#include "game/level/level_fields.h"
#include "game/level/prefab_registry.h"

namespace game {

namespace {

engine::ShapeKind ReadShape(const engine::JsonField& entry) {
    const auto field = entry.Optional("shape");
    if (!field) return engine::ShapeKind::Rectangle;
    const std::string shape = field->Text();
    if (shape == "rectangle") return engine::ShapeKind::Rectangle;
    if (shape == "triangle") return engine::ShapeKind::Triangle;
    if (shape == "circle") return engine::ShapeKind::Circle;
    field->Fail("expected \"rectangle\", \"triangle\" or \"circle\"");
}

void BuildDecoration(engine::GameObject& object, const engine::JsonField& entry) {
    const auto order = entry.Optional("order");
    object.AddComponent<engine::SpriteRenderer>(
        ReadShape(entry), OptionalSize(entry, {1, 1}),
        OptionalColour(entry, "color", engine::Color(1, 1, 1, 0.15f)), order ? order->Int() : -10);
}

const PrefabRegistration kDecoration{
    "decoration", PrefabPlacement::Section, BuildDecoration, {"size", "shape", "color", "order"}};

}  // namespace

}  // namespace game
