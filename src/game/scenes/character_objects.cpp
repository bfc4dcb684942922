#include "game/scenes/character_objects.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/character_collision_detection.h"
#include "game/characters/cube_controller.h"
#include "game/characters/ship_controller.h"
#include "game/level/mirror_activator.h"
#include "game/level/portal_detector.h"
#include "game/level/turn_off_object_collision_detection.h"
#include "game/save/game_data.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Rigidbody2D;
using engine::ShapeKind;
using engine::SpriteRenderer;
using engine::Vec2;

// Full-size scales of the vehicles: their shrink and grow steps end at fixed scale values
// (the ship's at 1.42 and 1.88) made for forms of about this size.
constexpr float kShipScale = 1.9f;

// The two parts of a form's picture, drawn by ApplyFormLook at the given sorting orders.
struct Parts {
    SpriteRenderer* first;
    SpriteRenderer* second;
};
Parts AddParts(GameObject& form, int firstOrder, int secondOrder) {
    GameObject& first = form.CreateChild("FirstPart");
    GameObject& second = form.CreateChild("SecondPart");
    return {
        &first.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(1, 1), Color(), firstOrder),
        &second.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(1, 1), Color(),
                                             secondOrder)};
}

// What every form's controller takes from the scene: the finger, the data, its body and picture.
void FillFormReferences(FormReferences& refs, InputManager& input, Rigidbody2D& body,
                        const Parts& parts) {
    GameData& data = GameData::Get();
    refs.inputManager = &input;
    refs.data = &data.characterData;
    refs.customizationData = &data.customizationData;
    refs.rigidbody2D = &body;
    refs.firstPart = parts.first;
    refs.secondPart = parts.second;
}

// What every form carries besides its controller: its contacts, the portals and the mirror
// recentring.
void AddContactBehaviours(GameObject& form, engine::Camera& camera) {
    form.AddComponent<CharacterCollisionDetection>();
    form.AddComponent<TurnOffObjectCollisionDetection>();
    form.AddComponent<PortalDetector>();
    form.AddComponent<MirrorActivator>(&camera);
}

ParticleSystem& BuildHeartEffect(GameObject& cube) {
    GameObject& hearts = cube.CreateChild("HeartEffect");
    ParticleSystem::Settings s;
    s.duration = 0.6f;
    s.lifetime = {0.5f, 0.8f};
    s.startSpeed = {2, 4};
    s.startSize = {0.18f, 0.3f};
    s.startColor = Color(1, 0.3f, 0.45f, 1);
    s.endColor = Color(1, 0.3f, 0.45f, 0);
    s.bursts = {{0, 14}};
    s.direction = 90;
    s.spread = 140;
    s.space = ParticleSystem::SimulationSpace::World;
    s.shape = ShapeKind::Circle;
    return hearts.AddComponent<ParticleSystem>(s, 20);
}

// The ship's exhaust while it climbs: sparks blown out behind it, left in the world.
ParticleSystem& BuildEngineEffect(GameObject& ship) {
    GameObject& exhaust = ship.CreateChild("EngineEffect");
    exhaust.transform().setLocalPosition({-0.46f, -0.1f, 0});
    ParticleSystem::Settings s;
    s.duration = 1;
    s.looping = true;
    s.lifetime = {0.2f, 0.4f};
    s.startSpeed = {4, 7};
    s.startSize = {0.1f, 0.2f};
    s.startColor = Color(1, 0.75f, 0.3f, 1);
    s.endColor = Color(1, 0.3f, 0.1f, 0);
    s.endSizeFactor = 0.3f;
    s.emissionRate = 40;
    s.direction = 180;
    s.spread = 30;
    s.space = ParticleSystem::SimulationSpace::World;
    s.maxParticles = 24;
    return exhaust.AddComponent<ParticleSystem>(s, 9);
}

GameObject& BuildCube(SceneBuilder& scene, InputManager& input, engine::Camera& camera) {
    GameObject& cube = scene.Root("Cube");
    auto& body = cube.AddComponent<Rigidbody2D>();
    cube.AddComponent<engine::BoxCollider2D>(Vec2(1, 1)).setFriction(0);
    CubeController::SceneReferences refs;
    FillFormReferences(refs, input, body, AddParts(cube, 10, 11));
    refs.heartEffect = &BuildHeartEffect(cube);
    AddContactBehaviours(cube, camera);
    cube.AddComponent<CubeController>(refs);
    return cube;
}

// Nose to the right; the pilot sits in the notch on top (seat 0) or, when the ship is turned
// upside down for the mirrored level, on its flat underside (seat 1). Seats cancel the ship's
// scale so the pilot keeps its own size.
GameObject& BuildShip(SceneBuilder& scene, InputManager& input, engine::Camera& camera,
                      GameObject& cube) {
    GameObject& ship = scene.Dormant("Ship");
    ship.transform().setLocalScale({kShipScale, kShipScale, 1});
    auto& body = ship.AddComponent<Rigidbody2D>();
    body.setGravityScale(1);
    ship.AddComponent<engine::BoxCollider2D>(Vec2(0.86f, 0.42f)).setFriction(0);
    ShipController::SceneReferences refs;
    FillFormReferences(refs, input, body, AddParts(ship, 12, 13));
    for (int i = 0; i < 2; ++i) {
        GameObject& seat = ship.CreateChild(i == 0 ? "Seat" : "MirroredSeat");
        seat.transform().setLocalPosition({-0.08f, i == 0 ? 0.09f : -0.31f, 0});
        seat.transform().setLocalScale({1 / kShipScale, 1 / kShipScale, 1});
        refs.arrayOfSeats[static_cast<std::size_t>(i)] = &seat;
    }
    refs.cube = &cube;
    refs.engineParticleEffect = &BuildEngineEffect(ship);
    AddContactBehaviours(ship, camera);
    ship.AddComponent<ShipController>(refs);
    return ship;
}

}  // namespace

CharacterObjects BuildCharacterObjects(SceneBuilder& scene, InputManager& inputManager,
                                       engine::Camera& camera) {
    GameObject& cube = BuildCube(scene, inputManager, camera);
    GameObject& ship = BuildShip(scene, inputManager, camera, cube);
    return {&cube, &ship, nullptr, nullptr};
}

}  // namespace game
