#pragma once
// The level scene's screen-space UI: the in-game controls (pause button, progress bar), the pause
// menu and the two end-of-attempt menus. Built once per level load; every pointer below belongs
// to that scene and is not to be kept across a scene load.
#include <vector>

#include "engine/core/game_object.h"
#include "game/flow/game_won_lost_presenter.h"
#include "game/flow/pause_manager.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class LevelProgress;

struct LevelUI {
    // In-game canvas: its group is what UIGameManager switches.
    engine::Canvas* inGameCanvas = nullptr;
    engine::CanvasGroup* inGameCanvasGroup = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::GameObject* levelProgressObject = nullptr;  // the whole bar, shown or hidden
    engine::Image* levelProgressFill = nullptr;         // horizontal fill, tinted by the level

    // Pause menu (starts hidden).
    engine::GameObject* pauseCanvas = nullptr;
    engine::RectTransform* pauseBackgroundPanel = nullptr;
    engine::Text* levelNameText = nullptr;
    engine::Text* bestProgressText = nullptr;
    engine::Image* bestProgressFill = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::Button* pauseMenuButton = nullptr;
    engine::Toggle* autoRetryToggle = nullptr;
    engine::Toggle* progressBarToggle = nullptr;
    engine::Slider* sfxSlider = nullptr;
    engine::Slider* musicSlider = nullptr;

    // Game-over menu (starts hidden).
    engine::GameObject* gameOverCanvas = nullptr;
    engine::RectTransform* gameOverPanel = nullptr;
    engine::Text* attemptText = nullptr;
    engine::Text* jumpsText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* progressText = nullptr;
    engine::Image* progressFill = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* menuButton = nullptr;

    // Game-won menu (starts hidden); one coin icon per coin of a level, each with CoinOnUI and
    // switched off until it pops.
    engine::GameObject* gameWonCanvas = nullptr;
    engine::RectTransform* gameWonPanel = nullptr;
    engine::Text* gameWonAttemptsText = nullptr;
    engine::Text* gameWonJumpsText = nullptr;
    engine::Text* gameWonTimeText = nullptr;
    engine::Button* gameWonRestartButton = nullptr;
    engine::Button* gameWonMenuButton = nullptr;
    std::vector<engine::GameObject*> coinsOnUI;

    // The widgets each menu behaviour takes, with the level's progress.
    PauseManager::SceneRefs PauseRefs(LevelProgress* levelProgress) const;
    GameWonLostPresenter::SceneRefs PresenterRefs(LevelProgress* levelProgress) const;
};

// Coins a level holds, and so icons in the game-won menu.
inline constexpr int kCoinIconCount = 3;

// Builds the four canvases as roots of the active scene (reference 1920 x 1080, scaled to keep
// the height, so wider and narrower screens show the same menus with more or less room aside).
LevelUI BuildLevelUI();

}  // namespace game
