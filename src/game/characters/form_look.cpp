#include "game/characters/form_look.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/save/customization_data.h"
#include "game/save/save_system.h"

namespace game {

namespace {

using engine::ShapeKind;
using engine::SpriteRenderer;
using engine::Vec2;

const char* ShapeKey(Character form) {
    switch (form) {
        case Character::Cube:
            return "cuSh";
        case Character::Ship:
            return "shSh";
        case Character::Ball:
            return "ciSh";
        case Character::UFO:
            return "ufSh";
    }
    return "cuSh";
}

const std::vector<ShapesSprites>& ShapeList(const CustomizationData& data, Character form) {
    switch (form) {
        case Character::Cube:
            return data.cubeSprites;
        case Character::Ship:
            return data.shipSprites;
        case Character::Ball:
            return data.circleSprites;
        case Character::UFO:
            return data.ufoSprites;
    }
    return data.cubeSprites;
}

void Polygon(SpriteRenderer& part, std::vector<Vec2> points) {
    part.setShape(ShapeKind::Polygon);
    part.setSize({1, 1});
    part.setPoints(std::move(points));
}

// Half a circle of `radius` standing on `base`, as a polygon.
std::vector<Vec2> Dome(Vec2 base, float radius) {
    std::vector<Vec2> points;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
        points.push_back(base + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}

// Draws `entry` of the form's shape list, in the form object's local units (see the character
// objects of the level scene for their scales, seats and colliders). The named pictures of the
// entries are not drawn yet: every entry shows as the form's first shape.
void DrawShape(Character form, const ShapesSprites* /*entry*/, SpriteRenderer& first,
               SpriteRenderer& second) {
    switch (form) {
        case Character::Cube:
            first.setShape(ShapeKind::Rectangle);
            first.setSize({1, 1});
            second.setShape(ShapeKind::Rectangle);
            second.setSize({0.5f, 0.5f});
            break;
        case Character::Ship:
            // Nose to the right, a notch on top where the pilot sits, a fin at the tail.
            Polygon(first, {{-0.44f, -0.22f},
                            {0.2f, -0.22f},
                            {0.46f, 0},
                            {0.24f, 0.08f},
                            {0.1f, 0.08f},
                            {0.04f, 0},
                            {-0.2f, 0},
                            {-0.28f, 0.2f},
                            {-0.44f, 0.2f}});
            Polygon(second, {{-0.4f, -0.15f}, {0.22f, -0.15f}, {0.32f, -0.07f}, {-0.4f, -0.07f}});
            break;
        case Character::Ball:
            first.setShape(ShapeKind::Circle);
            first.setSize({1.18f, 1.18f});
            // A bar across shows the roll.
            second.setShape(ShapeKind::Rectangle);
            second.setSize({0.98f, 0.24f});
            break;
        case Character::UFO:
            // A saucer under a glass dome in which the pilot sits.
            Polygon(first, {{-0.56f, -0.3f},
                            {-0.36f, -0.46f},
                            {0.36f, -0.46f},
                            {0.56f, -0.3f},
                            {0.36f, -0.16f},
                            {-0.36f, -0.16f}});
            Polygon(second, Dome({0, -0.16f}, 0.4f));
            break;
    }
}

}  // namespace

void ApplyFormLook(Character form, const CustomizationData* data, SpriteRenderer* firstPart,
                   SpriteRenderer* secondPart) {
    if (!data || !firstPart || !secondPart) return;
    firstPart->setColor(data->topColor);
    secondPart->setColor(data->bottomColor);
    const std::vector<ShapesSprites>& shapes = ShapeList(*data, form);
    std::int32_t saved = SaveSystem::LoadValueOr(ShapeKey(form), KeyRole::Shapes, 0);
    if (saved < 0 || static_cast<std::size_t>(saved) >= shapes.size()) saved = 0;
    DrawShape(form, shapes.empty() ? nullptr : &shapes[static_cast<std::size_t>(saved)], *firstPart,
              *secondPart);
}

}  // namespace game
