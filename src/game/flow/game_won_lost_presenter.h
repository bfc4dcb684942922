#pragma once
// The two end-of-attempt menus: the game-over menu after a crash (attempts, jumps, time and the
// attempt's progress) and the game-won menu after a win (attempts, jumps, time and one popping
// icon per coin newly collected), with their restart and back-to-menu buttons.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/core/subscription.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GameWonLostModel;
class LevelProgress;

class GameWonLostPresenter : public engine::Behaviour {
public:
    // The two menus' widgets and the level's progress (objects of the level scene, not owned;
    // each one may go before this behaviour does).
    struct SceneRefs {
        engine::Ref<LevelProgress> levelProgress;
        engine::Ref<engine::Button> restartButton;  // game-over menu
        engine::Ref<engine::Button> menuButton;
        engine::Ref<engine::GameObject> gameOverCanvas;
        engine::Ref<engine::RectTransform> backgroundPanel;  // animated on open and close
        engine::Ref<engine::Image> fillImage;                // the attempt's progress
        engine::Ref<engine::Text> attemptText;
        engine::Ref<engine::Text> jumpsText;
        engine::Ref<engine::Text> timeText;
        engine::Ref<engine::Text> progressText;
        // One icon per coin of a level (at least as many as a level has), each carrying CoinOnUI
        // and switched off until it pops.
        std::vector<engine::Ref<engine::GameObject>> coinsOnUI;
        engine::Ref<engine::Button> gameWonRestartButton;  // game-won menu
        engine::Ref<engine::Button> gameWonMenuButton;
        engine::Ref<engine::GameObject> gameWonCanvas;
        engine::Ref<engine::RectTransform> gameWonBackgroundPanel;
        engine::Ref<engine::Text> gameWonAttemptsText;
        engine::Ref<engine::Text> gameWonJumpsText;
        engine::Ref<engine::Text> gameWonTimeText;
        // The game-won menu's title, its restart button's caption, and the button that plays a
        // normal attempt after a practice run (shown only then).
        engine::Ref<engine::Text> gameWonTitle;
        engine::Ref<engine::Text> gameWonRestartCaption;
        engine::Ref<engine::Button> gameWonPlayButton;
    };

    // The rating prompt shown after the game-won menu has come up, wired by the scene to the
    // review model. Both must be set to take effect; unset, no prompt opens.
    struct RatingPrompt {
        std::function<bool()> isPlayerReviewedTheGame;
        std::function<void()> openPlatformSpecificRateUs;
    };

    static constexpr double kWonMenuDelay = 1.0;   // real seconds before the won menu
    static constexpr double kCoinInterval = 0.35;  // real seconds between coin icons
    static constexpr double kRatingDelay = 0.05;   // real seconds before the rating prompt

    explicit GameWonLostPresenter(SceneRefs refs) : _refs(std::move(refs)) {}

    // The model and the presenter point at each other: set the model once it exists.
    void SetGameWonLostModel(GameWonLostModel* model);
    void SetRatingPrompt(RatingPrompt prompt) { _ratingPrompt = std::move(prompt); }

    // Fills the game-over menu and pops it in.
    void OpenGameOverUI();
    void UpdateGameOverMenu();
    void UpdateGameWonMenu();
    // The win shake has ended: fills the game-won menu, clears the temporary counters, pops the
    // menu in after 1 s and then the new coins 0.35 s apart, all on real time. Does nothing
    // after a crash shake.
    void OpenGameWonUI();
    // Switches off the icons of the coins collected in this attempt.
    void DisableCoinsOnUI();
    // Both restart buttons: closes whichever menu is open, unpauses and starts the next attempt.
    void OnRestartButtonClicked();
    // After a practice run: a normal attempt of the level.
    void OnPlayButtonClicked();
    // Both menu buttons: back to the menu scene.
    void OnMenuButtonClicked();
    // Whether one of the two end-of-attempt menus is up.
    bool IsMenuOpen() const;

    // Subscribes to the end of the camera shake and attaches the button listeners.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence ShowGameWonMenu();

    SceneRefs _refs;
    engine::Ref<GameWonLostModel> _gameWonLostModel;
    engine::WaitForSecondsRealtime _waitForRealtimeSeconds{kCoinInterval};
    engine::WaitForSecondsRealtime _waitOneSecond{kWonMenuDelay};
    RatingPrompt _ratingPrompt;
    engine::SequenceHandle _gameWonSequence;
    engine::Subscription _shakeEnded;
};

}  // namespace game
