// The menu scene. Until the menu screens exist it shows the title over a small scene of the
// game's shapes (ground, a cube, spikes, a coin, hills and a portal) and a play button that
// enters the first level.
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/tags.h"
#include "game/scenes/scenes.h"
#include "game/state/sound_manager.h"

#include <iostream>

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

SpriteRenderer& Shape(GameObject& parent, const char* name, ShapeKind shape, Vec3 at, Vec2 size,
                      Color color, int order) {
    GameObject& o = parent.CreateChild(name);
    o.transform().setLocalPosition(at);
    return o.AddComponent<SpriteRenderer>(shape, size, color, order);
}

void BuildBackdrop() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.setTag(tags::kMainCamera);
    camera.transform().setPosition({0, 0, 10});
    camera.AddComponent<engine::Camera>(5.0f, Color::Hex(0x1f2a44));

    GameObject& scene = GameObject::Create("Backdrop");
    Shape(scene, "Sun", ShapeKind::Circle, {5.5f, 2.2f, 0}, {2.6f, 2.6f}, Color::Hex(0xffc857),
          -20);
    SpriteRenderer& hills =
        Shape(scene, "Hills", ShapeKind::Polygon, {0, -3, 0}, {1, 1}, Color::Hex(0x2e4a62), -10);
    hills.setPoints({{-10, -2},
                     {10, -2},
                     {10, 0.6f},
                     {7, 2.4f},
                     {4.5f, 0.9f},
                     {1.5f, 3.0f},
                     {-1.5f, 1.0f},
                     {-4, 2.6f},
                     {-7, 0.8f},
                     {-10, 1.8f}});
    Shape(scene, "Ground", ShapeKind::Rectangle, {0, -4, 0}, {20, 2}, Color::Hex(0x3b6ea5), 0);
    Shape(scene, "Ground Edge", ShapeKind::Rectangle, {0, -3.02f, 0}, {20, 0.06f},
          Color::Hex(0xbfe3ff), 1);

    SpriteRenderer& cube = Shape(scene, "Cube", ShapeKind::Rectangle, {-3, -1.9f, 0}, {1, 1},
                                 Color::Hex(0x7bd64a), 10);
    cube.transform().setLocalEulerAngles({0, 0, -20});
    Shape(cube.gameObject(), "Cube Inner", ShapeKind::Rectangle, {0, 0, 0}, {0.55f, 0.55f},
          Color::Hex(0x36c6e0), 11);
    for (int i = 0; i < 3; ++i)
        Shape(scene, "Spike", ShapeKind::Triangle, {0.5f + 0.9f * static_cast<float>(i), -2.55f, 0},
              {0.9f, 0.9f}, Color::Hex(0xe8eef5), 5);
    Shape(scene, "Coin", ShapeKind::Circle, {4, -0.5f, 0}, {0.7f, 0.7f}, Color::Hex(0xf5d547), 6);
    Shape(scene, "Portal", ShapeKind::Circle, {-6.2f, -1.5f, 0}, {0.8f, 2.6f}, Color::Hex(0xd65db1),
          4);
    Shape(scene, "Portal Core", ShapeKind::Circle, {-6.2f, -1.5f, 0}, {0.4f, 2.0f},
          Color::Hex(0x1f2a44), 5);

    // The cube's trail.
    engine::ParticleSystem::Settings trail;
    trail.looping = true;
    trail.playOnAwake = true;
    trail.emissionRate = 40;
    trail.lifetime = {0.4f, 0.7f};
    trail.startSpeed = {1.5f, 2.5f};
    trail.direction = 180;
    trail.spread = 30;
    trail.startSize = {0.12f, 0.2f};
    trail.startColor = Color::Hex(0x7bd64a);
    trail.endColor = Color::Hex(0x7bd64a, 0);
    trail.space = engine::ParticleSystem::SimulationSpace::World;
    GameObject& emitter = scene.CreateChild("Trail");
    emitter.transform().setLocalPosition({-3.5f, -2.4f, 0});
    emitter.AddComponent<engine::ParticleSystem>(trail, 9);
}

void BuildTitle() {
    engine::Canvas& canvas = engine::Canvas::Create("Title Canvas", {1920, 1080}, 0.5f);
    engine::RectTransform& title = engine::RectTransform::Create(canvas.gameObject(), "Title");
    title.setAnchors({0, 1}, {1, 1});
    title.setPivot({0.5f, 1});
    title.setAnchoredPosition({0, -150});
    title.setSizeDelta({0, 200});
    engine::Text& text = title.gameObject().AddComponent<engine::Text>(
        "Formrun", 160, Color::Hex(0xffffff), engine::TextAnchor::MiddleCenter);
    text.setBold(true);
    text.setRaycastTarget(false);

    engine::RectTransform& play = engine::RectTransform::Create(canvas.gameObject(), "Play Button");
    play.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    play.setAnchoredPosition({0, 60});
    play.setSizeDelta({420, 130});
    play.gameObject().AddComponent<engine::Image>(Color::Hex(0x3fbf5f));
    auto& button = play.gameObject().AddComponent<engine::Button>();
    engine::RectTransform& label = engine::RectTransform::Create(play.gameObject(), "Label");
    label.Stretch();
    engine::Text& caption = label.gameObject().AddComponent<engine::Text>(
        "Play", 72, Color::Hex(0xffffff), engine::TextAnchor::MiddleCenter);
    caption.setBold(true);
    caption.setRaycastTarget(false);
    button.onClick.Add([] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(0);
        EnterLevel(0, std::cerr);
    });
}

}  // namespace

void BuildMenuScene() {
    BuildBackdrop();
    BuildTitle();
}

}  // namespace game
