// What only decorates, touched by nothing: shapes drawn behind the level (which may spin, or pop
// in and out near the screen edges) and sparkles that run while their section is on. A "polygon"
// takes its outline from "points" (in units, times "size"), so a long wave line or a skyline is
// one object rather than dozens: every object costs something on every frame it is on.
#include <fmt/format.h>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/circle_rotator.h"
#include "game/level/level_fields.h"
#include "game/level/object_visibility.h"
#include "game/level/particle_effect_controller.h"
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
    if (OptionalBool(entry, "spin", false)) object.AddComponent<CircleRotator>();
    if (OptionalBool(entry, "pop", false)) object.AddComponent<ObjectVisibility>();
}

void BuildSparkles(engine::GameObject& object, const engine::JsonField& entry) {
    const engine::Color colour = OptionalColour(entry, "color", engine::Color(1, 1, 1, 0.8f));
    engine::ParticleSystem::Settings s;
    s.duration = 1;
    s.looping = true;
    s.lifetime = {0.6f, 1.2f};
    s.startSpeed = {0.2f, 0.8f};
    s.startSize = {0.06f, 0.16f};
    s.startColor = colour;
    s.endColor = engine::Color(colour.r, colour.g, colour.b, 0);
    s.emissionRate = OptionalFloat(entry, "rate", 12, {1, 200});
    s.spawnBox = OptionalSize(entry, {2, 2});
    s.space = engine::ParticleSystem::SimulationSpace::Local;
    s.shape = engine::ShapeKind::Circle;
    s.maxParticles = static_cast<int>(s.emissionRate * s.lifetime.y) + 1;
    object.AddComponent<engine::ParticleSystem>(s, -5);
    object.AddComponent<ParticleEffectController>();
}

const PrefabRegistration kDecoration{"decoration",
                                     PrefabPlacement::Section,
                                     BuildDecoration,
                                     {"size", "shape", "color", "order", "points", "spin", "pop"}};
const PrefabRegistration kSparkles{
    "sparkles", PrefabPlacement::Section, BuildSparkles, {"size", "color", "rate"}};

}  // namespace

}  // namespace game
