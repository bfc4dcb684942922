// The level scene (build index 1): every object the level's behaviours expect to find "set in the
// scene", wired here in one place. Objects are made switched off, wired, then switched on in the
// order below, so each behaviour's creation step finds what it needs.
#include <array>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/calculate_camera_box.h"
#include "game/camera/camera_follow.h"
#include "game/camera/camera_resizer.h"
#include "game/camera/camera_shake.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/character_collision_detection.h"
#include "game/characters/cube_controller.h"
#include "game/characters/wall_checker.h"
#include "game/core/game_manager.h"
#include "game/core/input_manager.h"
#include "game/core/level_manager.h"
#include "game/core/spawn_manager.h"
#include "game/level/inifinite_background_scrolling.h"
#include "game/level/level_loader.h"
#include "game/level/move_platform.h"
#include "game/level/platform_data_container.h"
#include "game/level/turn_off_object_collision_detection.h"
#include "game/save/game_data.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/scenes.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::ShapeKind;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

// The camera shows at least this much above and below its centre and to either side.
constexpr float kMinHalfHeight = 7;
constexpr float kMinHalfWidth = 10;

// Stands in for the death flow, which does not exist yet: at the first crash the attempt stops
// where it is (level and background halt, gameplay input goes off, the character disappears).
class AttemptStop : public engine::Behaviour {
public:
    void Awake() override {
        CharacterCollisionDetection::OnCrashDecided.Add(this, &AttemptStop::OnCrash);
    }
    void OnDestroy() override { CharacterCollisionDetection::OnCrashDecided.RemoveAll(this); }

private:
    void OnCrash() {
        if (stopped_) return;
        stopped_ = true;
        if (InputManager* input = InputManager::Instance()) input->DisableGameplayActionMap();
        if (MovePlatform* platform = MovePlatform::Instance()) platform->StopMovingPlatform();
        if (auto* scroller =
                engine::Engine::Get().world().FindObjectOfType<InifiniteBackgroundScrolling>())
            scroller->StopMovingBackground();
        if (ActiveCharacterManager* characters = ActiveCharacterManager::Instance())
            characters->DisableActiveCharacter();
    }
    bool stopped_ = false;
};

class SceneBuilder {
public:
    // A root object, switched off until Activate.
    GameObject& Root(const char* name) {
        GameObject& o = GameObject::Create(name);
        o.SetActive(false);
        order_.push_back(&o);
        return o;
    }
    void Activate() {
        for (GameObject* o : order_) o->SetActive(true);
    }

private:
    std::vector<GameObject*> order_;
};

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Three tiles of 2 x 2 local units at local x -2, 0 and 2 under a body scaled 12 times: each is
// 24 units wide, about the view's width, so the one leaving on the left is just out of sight
// when the scroller puts it back on the right.
InifiniteBackgroundScrolling& BuildBackground(GameObject& background, engine::Camera& camera,
                                              Color tint) {
    background.transform().setLocalScale({12, 12, 1});
    auto& body = background.AddComponent<Rigidbody2D>();
    body.setBodyType(RigidbodyType2D::Kinematic);
    std::array<engine::Transform*, 3> tiles{};
    for (int i = 0; i < 3; ++i) {
        GameObject& tile = background.CreateChild("Tile " + std::to_string(i));
        tile.transform().setLocalPosition({-2.0f + 2.0f * i, 0, 0});
        tiles[i] = &tile.transform();
        tile.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(2, 2), Darker(tint, 0.55f),
                                          -100);
        // A few large squares give the eye something to follow as the background drifts.
        for (int k = 0; k < 4; ++k) {
            GameObject& square = tile.CreateChild("Square");
            square.transform().setLocalPosition({-0.6f + 0.4f * k, -0.1f + 0.3f * (k % 2), 0});
            square.transform().setLocalEulerAngles({0, 0, 12.0f * k});
            square.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(0.22f, 0.22f),
                                                Darker(tint, 0.62f), -99);
        }
    }
    return background.AddComponent<InifiniteBackgroundScrolling>(tiles, &camera, &body);
}

engine::ParticleSystem& BuildHeartEffect(GameObject& cube) {
    GameObject& hearts = cube.CreateChild("HeartEffect");
    engine::ParticleSystem::Settings s;
    s.duration = 0.6f;
    s.lifetime = {0.5f, 0.8f};
    s.startSpeed = {2, 4};
    s.startSize = {0.18f, 0.3f};
    s.startColor = Color(1, 0.3f, 0.45f, 1);
    s.endColor = Color(1, 0.3f, 0.45f, 0);
    s.bursts = {{0, 14}};
    s.direction = 90;
    s.spread = 140;
    s.space = engine::ParticleSystem::SimulationSpace::World;
    s.shape = ShapeKind::Circle;
    return hearts.AddComponent<engine::ParticleSystem>(s, 20);
}

}  // namespace

void BuildLevelScene() {
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < static_cast<int>(GameData::Get().levels.levelNames.size()); ++i)
        files.push_back(LevelLoader::LevelFile(i));
    BuildLevelScene(files);
}

void BuildLevelScene(const std::vector<std::filesystem::path>& levelFiles) {
    const GameData& data = GameData::Get();
    const GameManager* game = GameManager::Instance();
    const LevelData* look = nullptr;
    if (game && !game->GetLevelData().backgroundColors.empty()) look = &game->GetLevelData();
    const Color tint = look ? look->backgroundColors.front() : Color(0.16f, 0.42f, 0.95f, 1);
    SceneBuilder scene;

    scene.Root("LevelManager").AddComponent<LevelManager>();
    auto& inputManager = scene.Root("InputManager").AddComponent<InputManager>();

    GameObject& cameraObject = scene.Root("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>(kMinHalfHeight, Darker(tint, 0.4f));

    auto& scroller = BuildBackground(scene.Root("Background"), camera, tint);

    GameObject& platform = scene.Root("Platform");
    platform.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    platform.AddComponent<MovePlatform>();
    platform.AddComponent<PlatformDataContainer>();

    GameObject& marker = scene.Root("SpawnPosition");

    GameObject& cube = scene.Root("Cube");
    auto& cubeBody = cube.AddComponent<Rigidbody2D>();
    cube.AddComponent<engine::BoxCollider2D>(Vec2(1, 1)).setFriction(0);
    GameObject& first = cube.CreateChild("FirstPart");
    GameObject& second = cube.CreateChild("SecondPart");
    CubeController::SceneReferences cubeScene;
    cubeScene.inputManager = &inputManager;
    cubeScene.data = &data.characterData;
    cubeScene.customizationData = &data.customizationData;
    cubeScene.rigidbody2D = &cubeBody;
    cubeScene.firstPart =
        &first.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(1, 1), Color(), 10);
    cubeScene.secondPart =
        &second.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(0.5f, 0.5f), Color(), 11);
    cubeScene.heartEffect = &BuildHeartEffect(cube);
    cube.AddComponent<CharacterCollisionDetection>();
    cube.AddComponent<TurnOffObjectCollisionDetection>();
    cube.AddComponent<CubeController>(cubeScene);

    cameraObject.AddComponent<CameraResizer>(&camera, kMinHalfHeight, kMinHalfWidth);
    auto& follow = cameraObject.AddComponent<CameraFollow>(&camera, &cube.transform());
    cameraObject.AddComponent<CalculateCameraBox>();
    cameraObject.AddComponent<CameraShake>();

    SpawnManager::SceneReferences spawnScene;
    spawnScene.infiniteBackgroundScrolling = &scroller;
    spawnScene.platform = &platform;
    spawnScene.levels = levelFiles;
    spawnScene.spawnPosition = &marker.transform();
    spawnScene.mainCamera = &camera;
    auto& spawn = scene.Root("SpawnManager").AddComponent<SpawnManager>(std::move(spawnScene));

    // Ship, ball and UFO come with their forms.
    scene.Root("ActiveCharacterManager")
        .AddComponent<ActiveCharacterManager>(
            &spawn, &follow, std::array<GameObject*, 4>{&cube, nullptr, nullptr, nullptr});
    scene.Root("WallChecker").AddComponent<WallChecker>();
    scene.Root("AttemptStop").AddComponent<AttemptStop>();

    scene.Activate();
}

}  // namespace game
