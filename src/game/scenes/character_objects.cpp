#include "game/scenes/character_objects.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/ball_controller.h"
#include "game/characters/character_collision_detection.h"
#include "game/characters/character_particle_manager.h"
#include "game/characters/cube_controller.h"
#include "game/characters/ship_controller.h"
#include "game/characters/ufo_controller.h"
#include "game/customization/effect_color_controller.h"
#include "game/customization/two_part_shape.h"
#include "game/level/high_jump_collision_detection.h"
#include "game/level/jump_ring_collision_detection.h"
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

// Full-size scales of the forms other than the cube: their shrink and grow steps end at fixed
// scale values (the ship's at 1.42 and 1.88, the ball's and the UFO's at 1.02 and 1.349) made
// for forms of about these sizes.
constexpr float kShipScale = 1.9f;
constexpr float kRoundScale = 1.35f;  // ball and UFO

// The form's picture in the chosen shape and colours (a TwoPartShape at `sortingOrder`), its
// first part scaled by `pictureScale` against the form's own scale; and what every form's
// controller takes from the scene.
engine::Transform& AddPicture(FormReferences& refs, GameObject& form, ShapeSet set,
                              int sortingOrder, float pictureScale, InputManager& input,
                              Rigidbody2D& body) {
    GameData& data = GameData::Get();
    TwoPartShape& look = TwoPartShape::AddTo(form, set, data.customizationData, sortingOrder);
    look.firstPart()->transform().setLocalScale({pictureScale, pictureScale, 1});
    refs.inputManager = &input;
    refs.data = &data.characterData;
    refs.rigidbody2D = &body;
    refs.firstPart = look.firstPart();
    refs.secondPart = look.secondPart();
    return look.firstPart()->transform();
}

// The trail a form drags along what it touches: dust in the form's first colour, streaming away
// along the trail's z axis (turned left or right by the particle manager), left in the world.
ParticleSystem& BuildTrail(GameObject& trails, const std::string& name) {
    GameObject& trail = trails.CreateChild(name + "Trail");
    ParticleSystem::Settings s;
    s.duration = 1;
    s.looping = true;
    s.lifetime = {0.25f, 0.45f};
    s.startSpeed = {2, 4};
    s.startSize = {0.14f, 0.28f};
    s.startColor = Color(1, 1, 1, 0.9f);
    s.endColor = Color(1, 1, 1, 0);
    s.endSizeFactor = 0.4f;
    s.emissionRate = 40;
    s.alongZ = true;
    s.spread = 40;
    s.spawnBox = {0.2f, 0.2f};
    s.space = ParticleSystem::SimulationSpace::World;
    s.maxParticles = 24;
    auto& effect = trail.AddComponent<ParticleSystem>(s, 8);
    trail.AddComponent<EffectColorController>(GameData::Get().customizationData, &effect);
    return effect;
}

// What every form carries besides its controller: its contacts, the portals, the mirror
// recentring and its trail.
CharacterParticleManager& AddFormBehaviours(GameObject& form, engine::Camera& camera,
                                            GameObject& trails) {
    form.AddComponent<CharacterCollisionDetection>();
    form.AddComponent<TurnOffObjectCollisionDetection>();
    form.AddComponent<PortalDetector>();
    form.AddComponent<MirrorActivator>(&camera);
    return form.AddComponent<CharacterParticleManager>(&BuildTrail(trails, form.name()));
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

// The UFO's light, flashed under it at each hop.
ParticleSystem& BuildUFOEngineEffect(GameObject& ufo) {
    GameObject& light = ufo.CreateChild("EngineEffect");
    light.transform().setLocalPosition({0, -0.55f, 0});
    ParticleSystem::Settings s;
    s.duration = 0.15f;
    s.lifetime = {0.2f, 0.35f};
    s.startSpeed = {2, 4};
    s.startSize = {0.1f, 0.18f};
    s.startColor = Color(0.7f, 0.95f, 1, 1);
    s.endColor = Color(0.4f, 0.7f, 1, 0);
    s.endSizeFactor = 0.4f;
    s.bursts = {{0, 10}};
    s.direction = -90;
    s.spread = 60;
    s.space = ParticleSystem::SimulationSpace::World;
    s.maxParticles = 10;
    return light.AddComponent<ParticleSystem>(s, 9);
}

GameObject& BuildCube(SceneBuilder& scene, InputManager& input, engine::Camera& camera,
                      GameObject& trails) {
    GameObject& cube = scene.Root("Cube");
    auto& body = cube.AddComponent<Rigidbody2D>();
    cube.AddComponent<engine::BoxCollider2D>(Vec2(1, 1)).setFriction(0);
    CubeController::SceneReferences refs;
    AddPicture(refs, cube, ShapeSet::Cube, 10, 1, input, body);
    refs.heartEffect = &BuildHeartEffect(cube);
    refs.characterParticleManager = &AddFormBehaviours(cube, camera, trails);
    cube.AddComponent<JumpRingCollisionDetection>();
    cube.AddComponent<HighJumpCollisionDetection>();
    cube.AddComponent<CubeController>(refs);
    return cube;
}

// The ship's picture is 1.6 x 1 units at full size (its hull from y -0.4 to 0), the pilot 0.45
// across on top of it (seat 0) or, when the ship is turned over for the mirrored level, under its
// keel (seat 1). A seat's own scale makes the pilot that size: seating takes 0.65 off the cube's
// scale in the seat.
GameObject& BuildShip(SceneBuilder& scene, InputManager& input, engine::Camera& camera,
                      GameObject& cube, GameObject& trails) {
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
    AddFormBehaviours(ship, camera, trails);
    ship.AddComponent<ShipController>(refs);
    return ship;
}

// A ball 1.69 across (its ground ray of 0.925 reaches just past it).
GameObject& BuildBall(SceneBuilder& scene, InputManager& input, engine::Camera& camera,
                      GameObject& trails) {
    GameObject& ball = scene.Dormant("Ball");
    ball.transform().setLocalScale({kRoundScale, kRoundScale, 1});
    auto& body = ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>(0.845f / kRoundScale).setFriction(0);
    FormReferences refs;
    AddPicture(refs, ball, ShapeSet::Ball, 10, 1.25f, input, body);
    AddFormBehaviours(ball, camera, trails);
    ball.AddComponent<BallController>(refs);
    return ball;
}

// A saucer 1.6 across whose underside is 0.76 below its centre (its floor ray of 0.835 reaches
// just past it), the pilot 0.45 across on top; seating takes 0.75 off the cube's scale in the
// seat.
GameObject& BuildUFO(SceneBuilder& scene, InputManager& input, engine::Camera& camera,
                     GameObject& cube, GameObject& trails) {
    GameObject& ufo = scene.Dormant("UFO");
    ufo.transform().setLocalScale({kRoundScale, kRoundScale, 1});
    auto& body = ufo.AddComponent<Rigidbody2D>();
    auto& collider = ufo.AddComponent<engine::BoxCollider2D>(Vec2(1.6f, 1.025f) / kRoundScale);
    collider.setOffset(Vec2(0, -0.2475f) / kRoundScale);
    collider.setFriction(0);
    UFOController::SceneReferences refs;
    constexpr float kPicture = 0.85f;
    AddPicture(refs, ufo, ShapeSet::UFO, 12, kPicture, input, body)
        .setLocalPosition({0, -0.186f / kRoundScale, 0});
    constexpr float kPilot = 0.45f, kSeatScale = (1 - kPilot) / 0.75f;
    GameObject& seat = ufo.CreateChild("Seat");
    seat.transform().setLocalPosition({0, (-0.186f + kPilot / 2) / kRoundScale, 0});
    seat.transform().setLocalScale({kSeatScale / kRoundScale, kSeatScale / kRoundScale, 1});
    refs.cube = &cube;
    refs.seat = &seat;
    refs.engineEffect = &BuildUFOEngineEffect(ufo);
    AddFormBehaviours(ufo, camera, trails);
    ufo.AddComponent<UFOController>(refs);
    return ufo;
}

}  // namespace

CharacterObjects BuildCharacterObjects(SceneBuilder& scene, InputManager& inputManager,
                                       engine::Camera& camera) {
    GameObject& trails = scene.Root("Trails");
    GameObject& cube = BuildCube(scene, inputManager, camera, trails);
    GameObject& ship = BuildShip(scene, inputManager, camera, cube, trails);
    GameObject& ball = BuildBall(scene, inputManager, camera, trails);
    GameObject& ufo = BuildUFO(scene, inputManager, camera, cube, trails);
    return {&cube, &ship, &ball, &ufo};
}

}  // namespace game
