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
    engine::GameObject* levelProgressObject = nullptr;  // the whole bar, shown or hidden
    engine::Image* levelProgressFill = nullptr;         // horizontal fill, tinted by the level
    // Shown in practice: the "Practice" label with the buttons that place a checkpoint and take
    // the last one back.
    engine::GameObject* practiceControls = nullptr;
    engine::Button* placeCheckpointButton = nullptr;
    engine::Button* removeCheckpointButton = nullptr;

    // The pause menu (starts hidden) and the in-game button that opens it, as the pause manager
    // keeps them; the level scene adds the level's progress.
    PauseManager::SceneRefs pauseMenu;
    // The game-over and game-won menus (both start hidden), as their presenter keeps them; the
    // game-won menu has one coin icon per coin of a level, each with CoinOnUI and switched off
    // until it pops.
    GameWonLostPresenter::SceneRefs endMenus;
};

// Coins a level holds, and so icons in the game-won menu.
inline constexpr int kCoinIconCount = 3;

// Builds the four canvases as roots of the active scene (reference 1920 x 1080, scaled to keep
// the height, so wider and narrower screens show the same menus with more or less room aside).
LevelUI BuildLevelUI();

}  // namespace game
