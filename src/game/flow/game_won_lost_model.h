#pragma once
// The end of an attempt and the start of the next: the death sequence, the win with its exit
// animation, and the restart. Owns the order in which everything else hears about them.
#include "engine/core/sequence.h"
#include "game/state/attempt_end.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ActiveCharacterManager;
class BackgroundColorChanger;
class ChallengesTracker;
class GameManager;
class InputManager;
class LevelStatsRecorder;
class SoundManager;
class CameraFollow;
class CoinTracker;
class GameWonLostPresenter;
class InifiniteBackgroundScrolling;
class LevelProgress;
class MovePlatform;
class PauseManager;
class AttemptTextModifier;
class UIGameManager;
struct TestData;

class GameWonLostModel : public AttemptEnd {
public:
    // The scene's references; all but the test data and the effect must be set.
    struct SceneRefs {
        TestData* testData = nullptr;  // nullptr: crashes end the attempt
        MovePlatform* movePlatform = nullptr;
        CameraFollow* cameraFollow = nullptr;
        PauseManager* pauseManager = nullptr;
        GameWonLostPresenter* gameWonLostPresenter = nullptr;
        LevelProgress* levelProgress = nullptr;
        CoinTracker* coinTracker = nullptr;
        AttemptTextModifier* attemptTextModifier = nullptr;
        UIGameManager* uiGameManager = nullptr;
        InifiniteBackgroundScrolling* inifiniteBackgroundScrolling = nullptr;
        BackgroundColorChanger* backgroundColorChanger = nullptr;
        engine::ParticleSystem* gameLostEffect = nullptr;
    };

    explicit GameWonLostModel(SceneRefs refs) : _refs(refs) {}

    static GameWonLostModel* Instance() {
        return static_cast<GameWonLostModel*>(AttemptEnd::Instance());
    }
    bool IsGameOver() const override { return _isGameOver; }

    void GameLostHappened() override;
    void GameWonHappened() override;
    // Starts the next attempt.
    void ResetLevel();
    // A practice run brought back to a checkpoint goes on from there.
    void ContinueFromCheckpoint();

    // Registers itself unless a live model is registered.
    void Awake() override;
    // Takes the managers from their instances.
    void Start() override;

private:
    engine::Sequence DeathSequence();
    // A crash in practice: the death effect, then the last checkpoint.
    engine::Sequence PracticeDeathSequence();
    // The character goes, the level stops, the burst plays and the camera shakes.
    void CrashEffects();
    void MoveRotateTowardsMiddle();

    SceneRefs _refs;
    // Taken from their instances before the first frame.
    ActiveCharacterManager* _activeCharacterManager = nullptr;
    GameManager* _gameManager = nullptr;
    LevelStatsRecorder* _levelStatsRecorder = nullptr;
    ChallengesTracker* _challengesTracker = nullptr;
    InputManager* _inputManager = nullptr;
    SoundManager* _soundManager = nullptr;
    bool _isGameOver = false;
};

}  // namespace game
