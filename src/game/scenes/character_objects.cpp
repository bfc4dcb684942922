#include "game/scenes/character_objects.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/character_collision_detection.h"
#include "game/characters/cube_controller.h"
#include "game/characters/ship_controller.h"
#include "game/customization/two_part_shape.h"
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

// The form's picture in the chosen shape and colours (a TwoPartShape at `sortingOrder`), its
// first part scaled by `pictureScale` against the form's own scale; and what every form's
// controller takes from the scene.
void AddPicture(FormReferences& refs, GameObject& form, ShapeSet set, int sortingOrder,
                float pictureScale, InputManager& input, Rigidbody2D& body) {
    GameData& data = GameData::Get();
    TwoPartShape& look = TwoPartShape::AddTo(form, set, data.customizationData, sortingOrder);
    look.firstPart()->transform().setLocalScale({pictureScale, pictureScale, 1});
    refs.inputManager = &input;
    refs.data = &data.characterData;
    refs.rigidbody2D = &body;
    refs.firstPart = look.firstPart();
    refs.secondPart = look.secondPart();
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
    AddPicture(refs, cube, ShapeSet::Cube, 10, 1, input, body);
    refs.heartEffect = &BuildHeartEffect(cube);
    AddContactBehaviours(cube, camera);
    cube.AddComponent<CubeController>(refs);
    return cube;
}

// The ship's picture is 1.6 x 1 units at full size (its hull from y -0.4 to 0), the pilot 0.45
// across on top of it (seat 0) or, when the ship is turned over for the mirrored level, under its
// keel (seat 1). A seat's own scale makes the pilot that size: seating takes 0.65 off the cube's
// scale in the seat.
GameObject& BuildShip(SceneBuilder& scene, InputManager& input, engine::Camera& camera,
                      GameObject& cube) {
    GameObject& ship = scene.Dormant("Ship");
    ship.transform().setLocalScale({kShipScale, kShipScale, 1});
    auto& body = ship.AddComponent<Rigidbody2D>();
    body.setGravityScale(1);
    auto& collider = ship.AddComponent<engine::BoxCollider2D>(Vec2(1.56f, 0.83f) / kShipScale);
    collider.setOffset(Vec2(0, 0.015f) / kShipScale);
    collider.setFriction(0);
    ShipController::SceneReferences refs;
    AddPicture(refs, ship, ShapeSet::Ship, 12, 1 / kShipScale, input, body);
    constexpr float kPilot = 0.45f, kSeatScale = (1 - kPilot) / 0.65f;
    for (int i = 0; i < 2; ++i) {
        GameObject& seat = ship.CreateChild(i == 0 ? "Seat" : "MirroredSeat");
        const float y = i == 0 ? -0.02f + kPilot / 2 : -0.4f - kPilot / 2;
        seat.transform().setLocalPosition(engine::Vec3(-0.1f, y, 0) / kShipScale);
        seat.transform().setLocalScale({kSeatScale / kShipScale, kSeatScale / kShipScale, 1});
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
