#pragma once
// The end of an attempt and the start of the next: the death sequence, the win with its exit
// animation, and the restart. Owns the order in which everything else hears about them.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"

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

class GameWonLostModel : public engine::Behaviour {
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

    static GameWonLostModel* Instance() { return _instance; }
    bool IsGameOver() const { return _isGameOver; }

    // A crash (the crash sound has played already).
    void GameLostHappened();
    // The end checkpoint was reached.
    void GameWonHappened();
    // Starts the next attempt.
    void ResetLevel();

    // Camera shake request on a death (0.15, 0.15) and a win (0.35, 2.5): intensity, seconds.
    static inline engine::Event<float, float> OnGameEndedShakeCam;
    // Raised on a win, right after the shake request.
    static inline engine::Event<> OnGameEndedPlayEffect;
    // First step of every restart.
    static inline engine::Event<> LevelReset;
    // An attempt has just ended (true: won), before anything is reset; for tools that report on
    // attempts.
    static inline engine::Event<bool> OnAttemptEnded;

    // Registers itself unless a live model is registered.
    void Awake() override;
    // Takes the managers from their instances.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence DeathSequence();
    void MoveRotateTowardsMiddle();

    static inline GameWonLostModel* _instance = nullptr;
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
