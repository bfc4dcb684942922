/*
 * Keeps the pause count, the engine clock and the game state in step: pausing stops time and
 * switches touch input off, and the unpause that closes the last open pause brings both back along
 * with the music. Entering a scene kills the running tweens before the load, and the scene-loaded
 * handler then clears the count and chooses between menu music and silence.
 */
#include "game/state/game_manager.h"

#include "game/save/game_data.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "game/state/input_manager.h"
#include "game/state/sound_manager.h"

namespace game {

void GameManager::Awake() {
    RegisterOrDestroyCopy(*this);
    // A later copy still restores the clock and the state of the registered manager.
    gameObject().DontDestroyOnLoad();
    _sceneLoaded = {engine::SceneManager::sceneLoaded, this, &GameManager::OnSceneLoaded};
    engine::Time::setTimeScale(1);
    Instance()->SetGameState(GameState::Running);
}

void GameManager::Start() {
    engine::Time::setTargetFrameRate(60);
}

void GameManager::PauseGame() {
    ++_timesPaused;
    engine::Time::setTimeScale(0);
    SetGameState(GameState::Paused);
    if (InputManager* input = InputManager::Instance()) input->DisableGameplayActionMap();
}

void GameManager::UnpauseGame() {
    // After two pauses the count goes 2, 1, 0, and just the last step restarts the clock. With no
    // pause open it would reach -1, so it is set back to 0 below.
    --_timesPaused;
    if (_timesPaused > 0) return;
    _timesPaused = 0;
    engine::Time::setTimeScale(1);
    SetGameState(GameState::Running);
    if (SoundManager* sound = SoundManager::Instance()) sound->UnpauseMusic();
    if (InputManager* input = InputManager::Instance()) input->EnableGameplayActionMap();
}

void GameManager::EnterScene(int sceneIndex) {
    engine::Tweens::Get().KillAll();
    engine::Engine::Get().scenes().LoadScene(sceneIndex);
}

void GameManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    _timesPaused = 0;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (scene.buildIndex == 0)
        sound->PlayMusic(0, true, true);
    else
        sound->StopMusic();
}

bool GameManager::SavesProgress() const {
    return !_practiceRun && !_testRun && GameData::Get().testData.gameOverEnabled;
}

}  // namespace game
