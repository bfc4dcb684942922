/*
 * Boots a headless engine whose level scene is built from one given file and takes it as far as
 * the menu. From there a caller either has Play run a whole scripted attempt through the game's
 * headless driver, or has Enter bring the level up and stop, so that it can play on frame by frame
 * itself.
 */
#include "app/formrun_solve/level_game.h"

#include <ostream>

#include "engine/core/subscription.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/storage/storage.h"
#include "game/flow/spawn_manager.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/scenes.h"
#include "game/services/in_app_review_model.h"
#include "game/services/in_app_review_presenter.h"

namespace formrun {

LevelGame::LevelGame(const std::filesystem::path& level, const std::string& dataDir, int fps,
                     bool readOnlyData) {
    engine::EngineOptions options;
    options.readOnlyData = readOnlyData;
    options.headless = true;
    options.dataDir = dataDir;
    options.frameRate = fps;
    _engine = std::make_unique<engine::Engine>(options);
    _frameSeconds = engine::Time::targetFrameDuration();
    _engine->Use<engine::InputSystem>();  // first module: input is gathered before anything runs
    _engine->Use<engine::Storage>();
    _engine->Use<engine::Renderer>();
    game::RegisterScenes();
    // Comes after RegisterScenes, so that the level scene's index leads to this builder. The path
    // is captured by value because the builder runs after the constructor's reference parameter
    // may be gone.
    _engine->scenes().Register(game::kLevelScene, game::kLevelSceneName,
                               [level] { game::BuildLevelScene({level}); });
    _engine->scenes().LoadSceneNow(game::kMenuScene);
    _engine->Frame(_frameSeconds);  // the menu starts, as when a player picks a level
}

int LevelGame::Play(game::HeadlessPlayOptions options, std::ostream& out, std::ostream& err) {
    // The scene has only the one file behind it, so whatever level the caller's options name is
    // replaced by the place that file stands in.
    options.level = 0;
    return game::RunHeadlessPlay(options, out, err);
}

int LevelGame::Enter(std::ostream& err) {
    game::WaitForStartup();
    if (const game::InAppReviewModel* review = game::InAppReviewModel::Instance())
        if (game::InAppReviewPresenter* dialogs = review->presenter()) dialogs->HideDialogs();
    bool loaded = false;
    // Subscribed before EnterLevel so that no load is missed, and declared after `loaded` so that
    // the subscription ends before the flag it writes to.
    const engine::Subscription loads{engine::SceneManager::sceneLoaded,
                                     [&loaded](engine::Scene scene, engine::LoadSceneMode) {
                                         loaded |= scene.buildIndex == game::kLevelScene;
                                     }};
    if (!game::EnterLevel(0, err)) return 1;
    // Stops at the frame that loads the scene: a further one would already be played in the level,
    // and the caller counts the next frame as frame 1.
    for (int i = 0; i < 3 && !loaded; ++i) _engine->Frame(_frameSeconds);
    if (!loaded) {
        err << "formrun-solve: the level scene did not load\n";
        return 1;
    }
    const game::SpawnManager* spawn = game::SpawnManager::Instance();
    // A missing spawn manager and a level it did not activate both count as a refused file, but
    // only the second has a message of its own.
    if (!spawn || !spawn->LevelActivated()) {
        err << "formrun-solve: " << (spawn ? spawn->LevelError() : "the level was refused") << '\n';
        return 2;
    }
    return 0;
}

}  // namespace formrun
