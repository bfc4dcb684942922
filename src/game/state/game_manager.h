#pragma once
// The persistent game manager: coarse game state, nested pause, the level chosen in the menu and
// the switch between scenes. Lives for the whole run.
#include "engine/core/behaviour.h"
#include "engine/core/scene_manager.h"
#include "engine/core/singleton.h"
#include "engine/core/subscription.h"
#include "game/common/scene_indices.h"
#include "game/common/types.h"
#include "game/save/level_data.h"
#include "game/save/levels.h"
#include "game/state/level_choice.h"

namespace game {

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
public:
    GameState GetGameState() const { return _gameState; }
    void SetGameState(GameState state) { _gameState = state; }
    const Levels& levels() const { return m_levels; }
    void SetLevels(Levels levels) { m_levels = std::move(levels); }
    const LevelData& GetLevelData() const { return _levelData; }
    void SetLevelData(LevelData data) { _levelData = std::move(data); }
    // The shipped level chosen; -1 while one of the player's own is.
    int LevelSelected() const { return _levelChoice.shipped; }
    void SetLevelSelected(int index) { _levelChoice = LevelChoice::Shipped(index); }
    const LevelChoice& GetLevelChoice() const { return _levelChoice; }
    void SetLevelChoice(LevelChoice choice) { _levelChoice = std::move(choice); }
    // The level music of the choice: a player's level plays the first level's.
    int LevelMusic() const { return _levelChoice.IsUser() ? 0 : _levelChoice.shipped; }
    // The level is played in practice: chosen with the level (the card's Practice button), or
    // switched in the pause menu, where it takes effect at the next death.
    bool PracticeSelected() const { return _practiceSelected; }
    void SetPracticeSelected(bool practice) { _practiceSelected = practice; }
    // Whether this run's progress, coins, completion, statistics and challenges are saved: not
    // in practice, nor while a crash does not end the attempt (a run that cannot be lost proves
    // nothing). Every save of play asks here.
    bool SavesProgress() const;
    void SetPracticeRun(bool practice) { _practiceRun = practice; }
    bool PracticeRun() const { return _practiceRun; }
    // The level is the editor's test run: nothing of it is saved, and its menu buttons and
    // Escape go back to `backScene` (the menu for any other run).
    void SetTestRun(bool test, int backScene = kMenuScene) {
        _testRun = test;
        _backScene = test ? backScene : kMenuScene;
    }
    bool TestRun() const { return _testRun; }
    int BackScene() const { return _backScene; }
    bool IsRemoteConfigFetched() const { return _isRemoteConfigFetched; }
    void SetIsRemoteConfigFetched(bool fetched) { _isRemoteConfigFetched = fetched; }
    // The rate-us button's behaviour code from the remote configuration (-1 until one says).
    int RateUsButtonBehavior() const { return _rateUsButtonBehavior; }
    void SetRateUsButtonBehavior(int code) { _rateUsButtonBehavior = code; }
    // Whether this run has shown its automatic start-up rating prompt.
    bool IsRateUsShowedOnStartup() const { return _isRateUsShowedOnStartup; }
    void SetIsRateUsShowedOnStartup(bool shown) { _isRateUsShowedOnStartup = shown; }
    // Whether the player has reviewed the game (kept by the review model).
    bool IsPlayerReviewedTheGame() const { return _isPlayerReviewedTheGame; }
    void SetIsPlayerReviewedTheGame(bool reviewed) { _isPlayerReviewedTheGame = reviewed; }
    int timesPaused() const { return _timesPaused; }

    // Nested: every PauseGame needs an UnpauseGame.
    void PauseGame();
    void UnpauseGame();
    // Stops every animation (without completing it) and loads the scene at the end of the frame.
    void EnterScene(int sceneIndex);

    // Registers (or schedules its own copy's removal), survives loads, restores time scale 1.
    void Awake() override;
    // Sets the target frame rate.
    void Start() override;

private:
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);

    GameState _gameState = GameState::Running;
    Levels m_levels;
    LevelData _levelData;
    LevelChoice _levelChoice;
    bool _practiceSelected = false;
    bool _practiceRun = false;  // the run in play is a practice run
    bool _testRun = false;
    int _backScene = kMenuScene;
    bool _isRemoteConfigFetched = false;
    int _rateUsButtonBehavior = -1;
    bool _isRateUsShowedOnStartup = false;
    bool _isPlayerReviewedTheGame = false;
    int _timesPaused = 0;
    engine::Subscription _sceneLoaded;
};

}  // namespace game
