#pragma once
// The level scene with its menus, headless, over a temporary data folder: the run's persistent
// objects come with the first scene, the level scene is the game's own with the level UI,
// the progress bar, the statistics recorder, the coin tracker and the menu behaviours wired as
// the scene wires them. A player's taps land on the widgets' centres.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_follow.h"
#include "game/camera/camera_shake.h"
#include "game/flow/attempt_text_modifier.h"
#include "game/flow/game_won_lost_model.h"
#include "game/flow/game_won_lost_presenter.h"
#include "game/flow/pause_manager.h"
#include "game/flow/ui_game_manager.h"
#include "game/level/inifinite_background_scrolling.h"
#include "game/level/move_platform.h"
#include "game/progress/coin_tracker.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_stats_recorder.h"
#include "game/progress/platform_data_container.h"
#include "game/save/game_data.h"
#include "game/save/save_fixture.h"
#include "game/scenes/headless_play.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/level_ui.h"
#include "game/scenes/scenes.h"
#include "game/state/game_manager.h"
#include "game/state/sound_bank.h"
#include "game/state/sound_manager.h"

namespace testing_support {

class LevelMenusTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        std::ofstream(dataFolder() / "level.json") << Level();
        Open();
    }

    // A flat level with its attempt text and three coins, the first two on the way at the
    // cube's height, the third out of reach; the end checkpoint lies 100 units on.
    static std::string Level() {
        return R"({"version": 1, "objects": [
            {"prefab": "terrain", "position": [210, -7], "size": [500, 4]},
            {"prefab": "attempt_text", "position": [4, 0]},
            {"prefab": "coin_list", "position": [0, 0], "coins": [[30, -4.5], [50, -4.5], [70, 8]]},
            {"prefab": "end_checkpoint", "position": [100, 0]}],
            "sections": [{"objects": []}]})";
    }

    // Starts the game in the menu and enters the level, as the play button does.
    void Open() {
        auto& scenes = engine().scenes();
        scenes.Register(0, "Menu", [] { game::BuildPersistentObjects(); });
        scenes.Register(1, "Level", [this] { BuildLevel(); });
        scenes.LoadSceneNow(0);
        game::WaitForStartup();  // the level is chosen once the loading screen has gone
        game::GameManager::Instance()->EnterScene(1);
        Frames(2);  // loaded at the end of the first, the level's first frame in the second
    }
    // The next run of the game over the same data folder.
    void Restart() {
        StartEngine();
        Open();
    }

    // The game's own level scene; the fixture keeps pointers to its menus and flow.
    void BuildLevel() {
        ui = game::BuildLevelScene({dataFolder() / "level.json"});
        auto& world = engine().world();
        recorder = game::LevelStatsRecorder::Instance();
        progress = world.FindObjectOfType<game::LevelProgress>();
        tracker = game::CoinTracker::Instance();
        uiGame = world.FindObjectOfType<game::UIGameManager>();
        attemptText = world.FindObjectOfType<game::AttemptTextModifier>();
        pause = world.FindObjectOfType<game::PauseManager>();
        presenter = world.FindObjectOfType<game::GameWonLostPresenter>();
        model = game::GameWonLostModel::Instance();
    }

    static engine::GameObject& Root(const char* name) { return engine::GameObject::Create(name); }

    // Screen centre of a widget.
    static engine::Vec2 Centre(const engine::Behaviour& widget) {
        const auto c = engine::RectTransform::FrameOf(widget.gameObject()).ScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 at) {
        engine().Use<engine::InputSystem>().Inject({kind, at});
        Frames(1);
    }
    void Tap(const engine::Behaviour& widget) {
        Pointer(engine::PointerEvent::Kind::Down, Centre(widget));
        Pointer(engine::PointerEvent::Kind::Up, Centre(widget));
    }
    // Frames of `dt` real seconds adding up to `seconds`.
    void RealSeconds(double seconds, double dt = 1.0 / 64) {
        for (double t = 0; t < seconds - 1e-9; t += dt) engine().Frame(dt);
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }

    game::GameManager& gm() { return *game::GameManager::Instance(); }
    game::SoundManager& sound() { return *game::SoundManager::Instance(); }
    static std::string LevelName() { return game::GameData::Get().levels.levelNames.at(0); }
    // The sound manager's two players.
    engine::AudioSource& Effects() { return *Players().at(0); }
    engine::AudioSource& Music() { return *Players().at(1); }
    std::vector<engine::AudioSource*> Players() {
        return sound().gameObject().GetComponentsInChildren<engine::AudioSource>();
    }
    // Whether the effects player's clip is sound effect `e`.
    bool EffectIs(game::SoundEffect e) {
        const auto& clip = Effects().clip();
        return clip &&
               clip->name() == game::SoundBank::SoundEffects().at(static_cast<int>(e))->name();
    }
    int ActiveScene() { return engine().scenes().activeScene().buildIndex; }

    game::LevelUI ui;
    game::LevelStatsRecorder* recorder = nullptr;
    game::LevelProgress* progress = nullptr;
    game::CoinTracker* tracker = nullptr;
    game::UIGameManager* uiGame = nullptr;
    game::AttemptTextModifier* attemptText = nullptr;
    game::PauseManager* pause = nullptr;
    game::GameWonLostPresenter* presenter = nullptr;
    game::GameWonLostModel* model = nullptr;
};

}  // namespace testing_support
