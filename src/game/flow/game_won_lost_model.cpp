/*
 * Ends an attempt by crash or win and sets up the next. Both ends first set the game state to
 * Ended, so only the first one reported counts until ResetLevel or ContinueFromCheckpoint sets it
 * back to Running. A crash runs a sequence that stops the level, waits, then restarts it, asks for
 * a respawn or opens the game over screen; a win records the results and flies the character out.
 * _isGameOver remembers which end it was, and ResetLevel branches on it.
 */
#include "game/flow/game_won_lost_model.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/motion_interpolation.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/camera/camera_follow.h"
#include "game/camera/camera_view.h"
#include "game/challenges/challenges_tracker.h"
#include "game/characters/active_character_manager.h"
#include "game/flow/attempt_text_modifier.h"
#include "game/flow/game_won_lost_presenter.h"
#include "game/flow/pause_manager.h"
#include "game/flow/practice_manager.h"
#include "game/flow/spawn_manager.h"
#include "game/flow/ui_game_manager.h"
#include "game/level/background_color_changer.h"
#include "game/level/inifinite_background_scrolling.h"
#include "game/level/move_platform.h"
#include "game/progress/coin_tracker.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_stats_recorder.h"
#include "game/progress/list_of_coins_in_level.h"
#include "game/save/save_system.h"
#include "game/save/test_data.h"
#include "game/state/game_manager.h"
#include "game/state/input_manager.h"
#include "game/state/level_manager.h"
#include "game/state/sound_manager.h"

namespace game {

void GameWonLostModel::Awake() {
    RegisterInstance(*this);
}

void GameWonLostModel::Start() {
    _activeCharacterManager = ActiveCharacterManager::Instance();
    _gameManager = GameManager::Instance();
    _levelStatsRecorder = LevelStatsRecorder::Instance();
    _challengesTracker = ChallengesTracker::Instance();
    _inputManager = InputManager::Instance();
    _soundManager = SoundManager::Instance();
    // The first attempt takes its mode here; afterwards only ResetLevel copies the selected mode
    // to the run.
    if (_gameManager) _gameManager->SetPracticeRun(_gameManager->PracticeSelected());
}

void GameWonLostModel::GameLostHappened() {
    // With game over disabled in the test data a crash changes nothing at all; wins are not
    // affected.
    if (_refs.testData && !_refs.testData->gameOverEnabled) return;
    if (!_gameManager || _gameManager->GetGameState() == GameState::Ended) return;
    _gameManager->SetGameState(GameState::Ended);
    // A practice crash returns before the normal path, so it raises no OnAttemptEnded, adds no
    // attempts to the stats and does not stop the music here.
    if (_gameManager->PracticeRun()) {
        _isGameOver = true;
        _refs.uiGameManager->DisableUI();
        _refs.levelProgress->SavePracticeProgress(false);
        StartSequence(PracticeDeathSequence());
        return;
    }
    // The end of an attempt is a save point: failed writes are tried again, and what the flow
    // saves below is written behind it; the death and win effects never wait for the disk.
    SaveSystem::FlushSoon();
    OnAttemptEnded.Raise(false);
    _isGameOver = true;
    _refs.uiGameManager->DisableUI();
    StartSequence(DeathSequence());
    if (_levelStatsRecorder)
        _refs.attemptTextModifier->UpdateAttemptText(_levelStatsRecorder->TempAttempts());
    if (_soundManager) _soundManager->StopMusic();
}

engine::Sequence GameWonLostModel::DeathSequence() {
    _refs.levelProgress->SaveLevelProgress(false);
    _refs.coinTracker->ResetCoins();
    if (_inputManager) _inputManager->DisableGameplayActionMap();
    if (_levelStatsRecorder) {
        _levelStatsRecorder->RecordTempAttempts(1);
        _levelStatsRecorder->RecordTotalAttempts(1);
    }
    CrashEffects();

    co_await engine::WaitForSeconds(1);

    // The setting is read after the wait, so a change made during that second still counts.
    if (_refs.pauseManager->AutoRetryEnabled())
        ResetLevel();
    else
        _refs.gameWonLostPresenter->OpenGameOverUI();
}

engine::Sequence GameWonLostModel::PracticeDeathSequence() {
    if (PracticeManager* practice = PracticeManager::Instance()) practice->Died();
    if (_inputManager) _inputManager->DisableGameplayActionMap();
    CrashEffects();

    co_await engine::WaitForSeconds(0.5);

    // Looked up again because the instance found before the wait may be gone half a second later.
    PracticeManager* practice = PracticeManager::Instance();
    // Practice switched off in the pause menu: the next attempt is a normal one.
    if (practice && _gameManager && _gameManager->PracticeSelected())
        practice->RequestRespawn();
    else
        ResetLevel();
}

void GameWonLostModel::CrashEffects() {
    _refs.movePlatform->StopMovingPlatform();
    _refs.inifiniteBackgroundScrolling->StopMovingBackground();
    // The crash frame shows the level where physics stopped it, so the death effect sits
    // against the face the cube struck rather than up to a step short of it.
    engine::MotionInterpolation::DrawExactPoses();
    // The character and its position are read before it is switched off below, since both the
    // pilot check and the burst need the state at the crash. Without an instance the burst plays
    // at the origin.
    const Character crashed = _activeCharacterManager->GetActiveCharacter();
    engine::GameObject* character = _activeCharacterManager->GetActiveCharacterInstance();
    const engine::Vec3 crashPosition =
        character ? character->transform().position() : engine::Vec3(0);
    _activeCharacterManager->DisableActiveCharacter();
    // A ship or UFO carries the cube as its pilot, a second object that has to be switched off as
    // well.
    if (crashed == Character::Ship || crashed == Character::UFO)
        _activeCharacterManager->DisablePreviousCharacter(Character::Cube);
    if (_refs.gameLostEffect) {
        _refs.gameLostEffect->transform().setPosition(crashPosition);
        _refs.gameLostEffect->Play();
    }
    OnGameEndedShakeCam.Raise(0.15f, 0.15f);
}

// Undoes the flag, input, UI and state changes of a practice death. The platform, background and
// character that CrashEffects stopped are not touched here.
void GameWonLostModel::ContinueFromCheckpoint() {
    _isGameOver = false;
    if (_inputManager) {
        // Forgotten before input comes back on, so a touch held since before the crash does not
        // carry over.
        _inputManager->ForgetHeldFinger();
        _inputManager->EnableGameplayActionMap();
    }
    _refs.uiGameManager->EnableUI();
    if (_gameManager) _gameManager->SetGameState(GameState::Running);
}

void GameWonLostModel::GameWonHappened() {
    if (!_gameManager || _gameManager->GetGameState() == GameState::Ended) return;
    _gameManager->SetGameState(GameState::Ended);
    SaveSystem::FlushSoon();
    OnAttemptEnded.Raise(true);
    _isGameOver = false;
    _refs.uiGameManager->DisableUI();
    // Decides whether level progress, stats, challenges and coin statuses are written; practice
    // progress is saved whatever it says.
    const bool saves = _gameManager->SavesProgress();
    if (_gameManager->PracticeRun()) _refs.levelProgress->SavePracticeProgress(true);
    if (saves) _refs.levelProgress->SaveLevelProgress(true);
    if (saves && _levelStatsRecorder) {
        // Recorded before the challenge check further down, which reads CollectedStars from the
        // same recorder and so includes this win.
        _levelStatsRecorder->RecordCollectedStars(_refs.coinTracker->CoinsCollected());
        _levelStatsRecorder->RecordCompletedLevels();
        _levelStatsRecorder->RecordTempAttempts(1);
        _levelStatsRecorder->RecordTotalAttempts(1);
    }
    if (_inputManager) _inputManager->DisableGameplayActionMap();
    _refs.movePlatform->StopMovingPlatform();
    _refs.inifiniteBackgroundScrolling->StopMovingBackground();
    // A win starts the count afresh: 0 gives "Attempt 1" for the next run.
    _refs.attemptTextModifier->UpdateAttemptText(0);
    if (saves && _challengesTracker) {
        // A player's own level completes no level challenge: those name the shipped levels.
        if (!_gameManager->GetLevelChoice().IsUser())
            _challengesTracker->CheckOnLevelChallenges(_gameManager->LevelSelected());
        if (_levelStatsRecorder)
            _challengesTracker->CheckOnCoinsChallenges(_levelStatsRecorder->CollectedStars());
    }
    // Kept now because ResetLevel sets the statuses back to 0.
    if (ListOfCoinsInLevel* coins = ListOfCoinsInLevel::Instance(); coins && saves)
        coins->SaveCoinStatuses();
    if (_soundManager) _soundManager->PlaySFX(2);
    MoveRotateTowardsMiddle();
}

void GameWonLostModel::MoveRotateTowardsMiddle() {
    engine::GameObject* character = _activeCharacterManager->GetActiveCharacterInstance();
    if (!character) return;
    // The tweens below write the transform directly, so gravity and physics movement are taken off
    // the body first, or the two would fight over its position.
    if (auto* body = character->GetComponent<engine::Rigidbody2D>()) {
        body->setGravityScale(0);
        body->setBodyType(engine::RigidbodyType2D::Kinematic);
        body->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
    const engine::Camera* camera = engine::Camera::main();
    const float endX = camera ? CameraView::GetCameraXEndpoint(*camera) : 0.0f;
    engine::Transform& t = character->transform();
    engine::Tweens& tweens = engine::Tweens::Get();
    // The shake and effect fire at 0; the move and the spin both start at 0.15 s and end at 1.3 s.
    // The target lies 2.5 units beyond the camera's endpoint: with endX at 10 the character flies
    // to x = 12.5. Beyond360 with a relative -360 makes one full turn, where a plain rotation to
    // the same angle could amount to none.
    tweens.Sequence()
        .SetRealTime()
        .InsertCallback(0,
                        [] {
                            OnGameEndedShakeCam.Raise(0.35f, 2.5f);
                            OnGameEndedPlayEffect.Raise();
                        })
        .Insert(0.025f, tweens.MoveY(t, 1, 1.15f).SetEase(engine::Ease::Linear))
        .Insert(0.15f, tweens.Move(t, {endX + 2.5f, 0, 0}, 1.15f).SetEase(engine::Ease::Linear))
        .Insert(0.15f, tweens.RotateZ(t, -360.0f, 1.15f, engine::RotateMode::Beyond360)
                           .SetRelative()
                           .SetEase(engine::Ease::Linear));
}

void GameWonLostModel::ResetLevel() {
    // A practice switch made in the pause menu takes effect with the attempt it starts.
    // A practice run begins afresh, with no checkpoints, after a win or a switch of mode.
    if (_gameManager && (_gameManager->PracticeRun() != _gameManager->PracticeSelected() ||
                         (!_isGameOver && _gameManager->PracticeSelected()))) {
        _gameManager->SetPracticeRun(_gameManager->PracticeSelected());
        if (PracticeManager* practice = PracticeManager::Instance()) practice->Clear();
    }
    LevelReset.Raise();
    ListOfCoinsInLevel* coins = ListOfCoinsInLevel::Instance();
    if (coins) {
        // Statuses and behaviour are reset first; TryChangeCoinsBehavior follows further down,
        // once the spawn and platform are back in place.
        coins->ResetAllCoinsStatus(0);
        coins->ResetAllCoinsBehavior();
    }
    _refs.levelProgress->ResetDefault();
    _refs.coinTracker->ResetCoins();
    SpawnManager* spawn = SpawnManager::Instance();
    // Only a restart that does not follow a crash counts as a first attempt, and the flag is set
    // before the spawn position is calculated.
    if (!_isGameOver && spawn) spawn->SetIsFirstAttempt(true);
    if (LevelManager* lm = LevelManager::Instance()) lm->SetLevelState(LevelState::Forward);
    _refs.movePlatform->SetPlatformSpeed(PlatformSpeed::Normal);
    _refs.cameraFollow->ResetCameraPosition();
    if (spawn) spawn->CalculateSpawnPosition(-4.5f);
    _refs.movePlatform->ResetPlatformPosition();
    // Runs after the platform is back at its start, so it sets off from there. When no crash came
    // before, the platform, background and input are not resumed here, no music is started and the
    // cube does not blink.
    if (_isGameOver) {
        _refs.movePlatform->ResumeMovingPlatform();
        _refs.inifiniteBackgroundScrolling->ResumeMovingBackground();
        if (_inputManager) _inputManager->EnableGameplayActionMap();
    }
    if (_refs.backgroundColorChanger) _refs.backgroundColorChanger->ResetToDefaults();
    if (coins) coins->TryChangeCoinsBehavior();
    _refs.uiGameManager->EnableUI();
    // Opens the guards in GameLostHappened and GameWonHappened again, so the new attempt can end.
    if (_gameManager) _gameManager->SetGameState(GameState::Running);
    if (_isGameOver && _soundManager && _gameManager)
        _soundManager->PlayMusic(_gameManager->LevelMusic(), false, false);
    // After a win in a vehicle its released pilot is still on: it goes off too, so the cube comes
    // back through its switch-on (at the spawn point, reset) as after a crash.
    const Character ended = _activeCharacterManager->GetActiveCharacter();
    _activeCharacterManager->DisableActiveCharacter();
    if (ended == Character::Ship || ended == Character::UFO)
        _activeCharacterManager->DisablePreviousCharacter(Character::Cube);
    // The cube comes on after the spawn position, platform and camera have been reset, so it does
    // not appear in the old attempt's surroundings.
    _activeCharacterManager->ChangeActiveCharacter(Character::Cube);
    if (_isGameOver) _activeCharacterManager->BlinkActiveCharacter();
}

}  // namespace game
