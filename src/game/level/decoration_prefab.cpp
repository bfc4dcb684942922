// Shapes that only decorate: drawn behind the level, touched by nothing. A "polygon" takes its
// outline from "points" (in units, times "size"), so a long wave line or a skyline is one object
// rather than dozens: every object costs something on every frame it is on.
#include <fmt/format.h>

#include "engine/render/sprite_renderer.h"
#include "game/level/level_fields.h"
#include "game/level/prefab_registry.h"

namespace game {

namespace {

// Enough for any outline worth drawing; the triangulation grows with the cube of the count.
constexpr std::size_t kMaxPoints = 256;

engine::ShapeKind ReadShape(const engine::JsonField& entry) {
    const auto field = entry.Optional("shape");
    if (!field) return engine::ShapeKind::Rectangle;
    const std::string shape = field->Text();
    if (shape == "rectangle") return engine::ShapeKind::Rectangle;
    if (shape == "triangle") return engine::ShapeKind::Triangle;
    if (shape == "circle") return engine::ShapeKind::Circle;
    if (shape == "polygon") return engine::ShapeKind::Polygon;
    field->Fail("expected \"rectangle\", \"triangle\", \"circle\" or \"polygon\"");
}

std::vector<engine::Vec2> ReadPoints(const engine::JsonField& entry) {
    const engine::JsonField field = entry["points"];
    if (!field.value().is_array() || field.value().size() < 3 || field.value().size() > kMaxPoints)
        field.Fail(fmt::format("expected from 3 to {} points [x, y]", kMaxPoints));
    std::vector<engine::Vec2> points;
    for (const engine::JsonField& point : field.Items()) points.push_back(ReadVector2(point));
    return points;
}

void BuildDecoration(engine::GameObject& object, const engine::JsonField& entry) {
    const engine::ShapeKind shape = ReadShape(entry);
    const auto order = entry.Optional("order");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(
        shape, OptionalSize(entry, {1, 1}),
        OptionalColour(entry, "color", engine::Color(1, 1, 1, 0.15f)), order ? order->Int() : -10);
    if (shape == engine::ShapeKind::Polygon)
        renderer.setPoints(ReadPoints(entry));
    else if (const auto points = entry.Optional("points"))
        points->Fail("only a \"polygon\" takes points");
}

const PrefabRegistration kDecoration{"decoration",
                                     PrefabPlacement::Section,
                                     BuildDecoration,
                                     {"size", "shape", "color", "order", "points"}};

}  // namespace

}  // namespace game
