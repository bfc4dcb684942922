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
#include "game/core/game_manager.h"
#include "game/core/game_won_lost_presenter.h"
#include "game/core/pause_manager.h"
#include "game/core/ui_game_manager.h"
#include "game/progress/coin_tracker.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_stats_recorder.h"
#include "game/save/game_data.h"
#include "game/save/save_fixture.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/level_ui.h"
#include "game/scenes/scenes.h"
#include "game/ui/sound_bank.h"
#include "game/ui/sound_manager.h"

namespace testing_support {

class LevelMenusTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        std::ofstream(dataFolder() / "level.json") << Level();
        Open();
    }

    // A flat level whose end checkpoint lies 100 units right of the character's place.
    static std::string Level() {
        return R"({"version": 1, "objects": [
            {"prefab": "terrain", "position": [210, -7], "size": [500, 4]},
            {"prefab": "end_checkpoint", "position": [100, 0]}],
            "sections": [{"objects": []}]})";
    }

    // Starts the game in the menu and enters the level, as the play button does.
    void Open() {
        auto& scenes = engine().scenes();
        scenes.Register(0, "Menu", [] { game::BuildPersistentObjects(); });
        scenes.Register(1, "Level", [this] { BuildLevel(); });
        scenes.LoadSceneNow(0);
        game::GameManager::Instance()->EnterScene(1);
        Frames(2);  // loaded at the end of the first, the level's first frame in the second
    }
    // The next run of the game over the same data folder.
    void Restart() {
        StartEngine();
        Open();
    }

    void BuildLevel() {
        game::BuildLevelScene({dataFolder() / "level.json"});
        ui = game::BuildLevelUI();
        engine::Transform* marker = nullptr;
        for (const auto& root : engine().world().roots())
            if (root->name() == "SpawnPosition") marker = &root->transform();
        recorder = &Root("LevelStatsRecorder")
                        .AddComponent<game::LevelStatsRecorder>(game::GameData::Get().levels);
        progress = &Root("LevelProgress")
                        .AddComponent<game::LevelProgress>(game::LevelProgress::SceneRefs{
                            nullptr, marker, ui.levelProgressFill, ui.levelProgressObject});
        tracker = &Root("CoinTracker").AddComponent<game::CoinTracker>();
        uiGame = &Root("UIGameManager").AddComponent<game::UIGameManager>(ui.inGameCanvasGroup);
        pause = &Root("PauseManager").AddComponent<game::PauseManager>(ui.PauseRefs(progress));
        presenter = &Root("GameWonLostPresenter")
                         .AddComponent<game::GameWonLostPresenter>(ui.PresenterRefs(progress));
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
    game::PauseManager* pause = nullptr;
    game::GameWonLostPresenter* presenter = nullptr;
};

}  // namespace testing_support
