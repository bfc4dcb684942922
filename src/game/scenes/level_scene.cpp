// The level scene (build index 1): every object the level's behaviours expect to find "set in the
// scene", wired here in one place. Objects are made switched off, wired, then switched on in the
// order below (see SceneBuilder), so each behaviour's creation step finds what it needs.
#include <array>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/calculate_camera_box.h"
#include "game/camera/camera_follow.h"
#include "game/camera/camera_resizer.h"
#include "game/camera/camera_shake.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/character_collision_detection.h"
#include "game/characters/wall_checker.h"
#include "game/common/tags.h"
#include "game/editor/editor_session.h"
#include "game/flow/attempt_text_modifier.h"
#include "game/flow/game_won_lost_model.h"
#include "game/flow/game_won_lost_presenter.h"
#include "game/flow/level_keyboard_controller.h"
#include "game/flow/pause_manager.h"
#include "game/flow/practice_manager.h"
#include "game/flow/spawn_manager.h"
#include "game/flow/ui_game_manager.h"
#include "game/level/background_color_changer.h"
#include "game/level/inifinite_background_scrolling.h"
#include "game/level/level_loader.h"
#include "game/level/move_platform.h"
#include "game/level/portal_controller.h"
#include "game/level/transition_activator.h"
#include "game/progress/coin_tracker.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_progress_reference.h"
#include "game/progress/level_stats_recorder.h"
#include "game/progress/platform_data_container.h"
#include "game/save/game_data.h"
#include "game/scenes/attempt_end_effects.h"
#include "game/scenes/character_objects.h"
#include "game/scenes/level_refused_notice.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/level_ui.h"
#include "game/scenes/scene_builder.h"
#include "game/scenes/scenes.h"
#include "game/scenes/scripted_finger.h"
#include "game/scenes/widgets.h"
#include "game/services/in_app_review_model.h"
#include "game/services/in_app_review_presenter.h"
#include "game/state/game_manager.h"
#include "game/state/input_manager.h"
#include "game/state/level_manager.h"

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

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Three tiles of 2 x 2 local units at local x -2, 0 and 2 under a body scaled 12 times: each is
// 24 units wide, about the view's width, so the one leaving on the left is just out of sight
// when the scroller puts it back on the right.
// `tiles` receives every renderer of the background with its shade of the level colour.
InifiniteBackgroundScrolling& BuildBackground(
    GameObject& background, engine::Camera& camera, Color tint,
    std::vector<BackgroundColorChanger::BackgroundTile>& tileLooks) {
    background.transform().setLocalScale({12, 12, 1});
    auto& body = background.AddComponent<Rigidbody2D>();
    body.setBodyType(RigidbodyType2D::Kinematic);
    std::array<engine::Transform*, 3> tiles{};
    for (int i = 0; i < 3; ++i) {
        GameObject& tile = background.CreateChild("Tile " + std::to_string(i));
        tile.transform().setLocalPosition({-2.0f + 2.0f * i, 0, 0});
        tiles[i] = &tile.transform();
        tileLooks.push_back({&tile.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(2, 2),
                                                                Darker(tint, 0.55f), -100),
                             0.55f});
        // A few large squares give the eye something to follow as the background drifts.
        for (int k = 0; k < 4; ++k) {
            GameObject& square = tile.CreateChild("Square");
            square.transform().setLocalPosition({-0.6f + 0.4f * k, -0.1f + 0.3f * (k % 2), 0});
            square.transform().setLocalEulerAngles({0, 0, 12.0f * k});
            tileLooks.push_back(
                {&square.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(0.22f, 0.22f),
                                                      Darker(tint, 0.62f), -99),
                 0.62f});
        }
    }
    return background.AddComponent<InifiniteBackgroundScrolling>(tiles, &camera, &body);
}

// The wipe over the whole screen when the level turns mirrored or back: above the in-game
// controls, below the menus, never in the way of a touch.
engine::Image& BuildTransitionImage() {
    engine::Canvas& canvas = engine::Canvas::Create("TransitionCanvas", {1920, 1080}, 1, 5);
    engine::RectTransform& rect = engine::RectTransform::Create(canvas.gameObject(), "Transition");
    rect.Stretch();
    auto& image = rect.gameObject().AddComponent<engine::Image>(Color(0.02f, 0.03f, 0.08f, 1));
    image.setRaycastTarget(false);
    image.setMaterial(std::make_shared<engine::Material>(engine::Material::Shader::CutoffWipe));
    return image;
}

// What the steps of the level scene hand on to the ones after them (objects of the scene).
struct LevelSceneParts {
    InputManager* inputManager = nullptr;
    engine::Camera* camera = nullptr;
    InifiniteBackgroundScrolling* scroller = nullptr;
    std::vector<BackgroundColorChanger::BackgroundTile> tileLooks;
    GameObject* platform = nullptr;
    GameObject* marker = nullptr;
    CameraFollow* follow = nullptr;
    SpawnManager* spawn = nullptr;
    GameObject* progressReference = nullptr;
    LevelProgress* progress = nullptr;
    CoinTracker* coinTracker = nullptr;
    BackgroundColorChanger* colours = nullptr;
    TransitionActivator* transition = nullptr;
};

// The level state, touch input, the camera with the background hanging from it, and the level
// root, tinted with the selected level's first colour.
void BuildLevelWorld(SceneBuilder& scene, LevelSceneParts& parts) {
    const GameManager* game = GameManager::Instance();
    const LevelData* look = nullptr;
    if (game && !game->GetLevelData().backgroundColors.empty()) look = &game->GetLevelData();
    const Color tint = look ? look->backgroundColors.front() : Color(0.16f, 0.42f, 0.95f, 1);

    scene.Root("LevelManager").AddComponent<LevelManager>();
    parts.inputManager = &scene.Root("InputManager").AddComponent<InputManager>();

    GameObject& cameraObject = scene.Root("Main Camera");
    cameraObject.setTag(tags::kMainCamera);
    cameraObject.transform().setPosition({0, 0, -10});
    parts.camera = &cameraObject.AddComponent<engine::Camera>(kMinHalfHeight, Darker(tint, 0.4f));

    // The background hangs from the camera, so it stays in view when the camera moves to a mirror
    // portal (and follows the camera up and down).
    GameObject& background = scene.Root("Background");
    background.SetParent(&cameraObject);
    parts.scroller = &BuildBackground(background, *parts.camera, tint, parts.tileLooks);

    GameObject& platform = scene.Root("Platform");
    platform.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    platform.AddComponent<MovePlatform>();
    platform.AddComponent<PlatformDataContainer>();
    parts.platform = &platform;

    parts.marker = &scene.Root("SpawnPosition");
}

// The forms, the portals' controller and screen wipe, the camera's behaviours, the spawn manager
// (which builds the level) and the active character.
void BuildCharactersAndCamera(SceneBuilder& scene,
                              const std::vector<std::filesystem::path>& levelFiles,
                              LevelSceneParts& parts) {
    const CharacterObjects characters =
        BuildCharacterObjects(scene, *parts.inputManager, *parts.camera);
    GameObject& cube = *characters[static_cast<std::size_t>(Character::Cube)];
    scene.Root("PortalController").AddComponent<PortalController>();
    parts.transition = &scene.Root("TransitionActivator")
                            .AddComponent<TransitionActivator>(&BuildTransitionImage());

    GameObject& cameraObject = parts.camera->gameObject();
    cameraObject.AddComponent<CameraResizer>(parts.camera, kMinHalfHeight, kMinHalfWidth);
    parts.follow = &cameraObject.AddComponent<CameraFollow>(parts.camera, &cube.transform());
    cameraObject.AddComponent<CalculateCameraBox>();
    cameraObject.AddComponent<CameraShake>();
    BuildWinEffects(cameraObject);

    SpawnManager::SceneReferences spawnScene;
    spawnScene.infiniteBackgroundScrolling = parts.scroller;
    spawnScene.platform = parts.platform;
    spawnScene.levels = levelFiles;
    spawnScene.spawnPosition = &parts.marker->transform();
    spawnScene.mainCamera = parts.camera;
    parts.spawn = &scene.Root("SpawnManager").AddComponent<SpawnManager>(std::move(spawnScene));

    scene.Root("ActiveCharacterManager")
        .AddComponent<ActiveCharacterManager>(parts.spawn, parts.follow, characters);
    scene.Root("WallChecker").AddComponent<WallChecker>();
}

// Progress, statistics and coins come before the menus, which read them before their first
// frame. The progress is measured from where the character stands once the intro is over.
void BuildProgress(SceneBuilder& scene, const LevelUI& ui, LevelSceneParts& parts) {
    GameData& data = GameData::Get();
    parts.progressReference = &scene.Root("ProgressReference");
    parts.progressReference->AddComponent<LevelProgressReference>();
    GameObject& progressObject = scene.Root("LevelProgress");
    progressObject.AddComponent<LevelStatsRecorder>(data.levels);
    parts.progress = &progressObject.AddComponent<LevelProgress>(LevelProgress::SceneRefs{
        &data.customizationData, &parts.progressReference->transform(), ui.levelProgressFill,
        ui.levelProgressObject, &CharacterCollisionDetection::OnEnteredCheckpoint});
    parts.coinTracker = &progressObject.AddComponent<CoinTracker>();
    parts.colours = &progressObject.AddComponent<BackgroundColorChanger>(
        parts.progress, parts.camera, std::move(parts.tileLooks));
}

// The end of an attempt and the next one: the level's UI switches, the attempt text, the pause
// menu, the end menus and the model that drives them all.
void BuildAttemptFlow(SceneBuilder& scene, LevelUI& ui, const LevelSceneParts& parts) {
    GameObject& flow = scene.Root("GameWonLost");
    auto& uiGame = flow.AddComponent<UIGameManager>(ui.inGameCanvasGroup);
    auto& attemptText =
        flow.AddComponent<AttemptTextModifier>([p = parts.platform]() -> engine::TextMesh* {
            auto* container = p->GetComponent<PlatformDataContainer>();
            return container ? container->AttemptText() : nullptr;
        });
    ui.pauseMenu.levelProgress = parts.progress;
    ui.endMenus.levelProgress = parts.progress;
    auto& pause = flow.AddComponent<PauseManager>(ui.pauseMenu);
    auto& presenter = flow.AddComponent<GameWonLostPresenter>(ui.endMenus);
    presenter.SetRatingPrompt({[] {
                                   const InAppReviewModel* review = InAppReviewModel::Instance();
                                   return !review || review->IsPlayerReviewedTheGame();
                               },
                               [] {
                                   if (InAppReviewModel* review = InAppReviewModel::Instance())
                                       review->OpenPlatformSpecificRateUs();
                               }});
    GameWonLostModel::SceneRefs refs;
    refs.testData = &GameData::Get().testData;
    refs.movePlatform = parts.platform->GetComponent<MovePlatform>();
    refs.cameraFollow = parts.follow;
    refs.pauseManager = &pause;
    refs.gameWonLostPresenter = &presenter;
    refs.levelProgress = parts.progress;
    refs.coinTracker = parts.coinTracker;
    refs.attemptTextModifier = &attemptText;
    refs.uiGameManager = &uiGame;
    refs.inifiniteBackgroundScrolling = parts.scroller;
    refs.backgroundColorChanger = parts.colours;
    refs.gameLostEffect = &BuildGameLostEffect(scene.Root("GameLostEffect"));
    auto& model = flow.AddComponent<GameWonLostModel>(refs);
    presenter.SetGameWonLostModel(&model);
    auto& practice =
        flow.AddComponent<PracticeManager>(ui.practiceControls, parts.transition, &model);
    ui.placeCheckpointButton->onClick.Add([&practice] { practice.PlaceCheckpoint(); }, &practice);
    ui.removeCheckpointButton->onClick.Add([&practice] { practice.RemoveLastCheckpoint(); },
                                           &practice);

    // The keyboard player's level; the dialogs in the order they lie, the lowest first.
    auto& keys = flow.AddComponent<LevelKeyboardController>(&pause, &widgets::BuildFocusMark());
    keys.AddDialog(
        {[&pause] { return pause.IsPaused(); }, [&pause] { pause.OnResumeButtonClicked(); }, {}});
    keys.AddDialog({[&presenter] { return presenter.IsMenuOpen(); },
                    [&presenter] { presenter.OnMenuButtonClicked(); },
                    [&presenter] { presenter.OnRestartButtonClicked(); }});
    // The rating dialogs outlive the scene and lie above all of its own.
    keys.AddDialog({[] { return InAppReviewPresenter::OpenOnTop() != nullptr; },
                    [] {
                        if (InAppReviewPresenter* rating = InAppReviewPresenter::OpenOnTop())
                            rating->OnCloseButtonClicked();
                    },
                    {}});
}

// A refused level file leaves the scene without a level: say which and why on the screen.
void ShowWhyTheLevelIsMissing(const SpawnManager& spawn, const LevelUI& ui) {
    if (spawn.LevelActivated()) return;
    const GameManager* game = GameManager::Instance();
    const LevelChoice choice = game ? game->GetLevelChoice() : LevelChoice{};
    const std::string name = choice.ShownName(GameData::Get().levels);
    BuildLevelRefusedNotice(
        name.empty() ? "level " + std::to_string(choice.shipped) : name, spawn.LevelError(),
        ui.pauseMenu.pauseButton.get() ? &ui.pauseMenu.pauseButton->gameObject() : nullptr);
}

// The editor's replay of a verified level: its winning script plays the finger.
void PlayVerifiedScript(SceneBuilder& scene) {
    const GameManager* game = GameManager::Instance();
    const EditorSession& editor = EditorSession::Current();
    if (!game || !game->TestRun() || !editor.replaying || !editor.verifiedScript) return;
    TouchScript script;
    std::string error;
    if (!TouchScript::Parse(*editor.verifiedScript, "verified script", script, error)) {
        engine::Log::Error("{}", error);
        return;
    }
    scene.Root("Replay").AddComponent<ScriptedFinger>(std::move(script));
}

}  // namespace

void BuildLevelScene() {
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < static_cast<int>(GameData::Get().levels.levelNames.size()); ++i)
        files.push_back(LevelLoader::LevelFile(i));
    BuildLevelScene(files);
}

LevelUI BuildLevelScene(const std::vector<std::filesystem::path>& levelFiles) {
    LevelSceneParts parts;
    SceneBuilder scene;
    BuildLevelWorld(scene, parts);
    BuildCharactersAndCamera(scene, levelFiles, parts);
    LevelUI ui = BuildLevelUI();
    BuildProgress(scene, ui, parts);
    BuildAttemptFlow(scene, ui, parts);
    PlayVerifiedScript(scene);
    scene.Activate();
    ShowWhyTheLevelIsMissing(*parts.spawn, ui);
    // Where the marker stands once the intro is over.
    const Vec3 spawnPoint = parts.spawn->GetSpawnPosition();
    parts.progressReference->transform().setPosition(
        {parts.spawn->GoalXPosition(), spawnPoint.y, spawnPoint.z});
    return ui;
}

}  // namespace game
