#pragma once
// The menu scene's five areas, one builder each. Every builder fills the area's root rectangle
// (stretched over the screen above the bottom bar, shown while its tab is chosen) and returns the
// pieces the area's managers take. Pointers belong to the menu scene.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "game/save/game_data.h"
#include "game/save/levels.h"
#include "game/scenes/character_pickers.h"
#include "game/ui/games_ui_manager.h"
#include "game/ui/swipe_controller.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

// Height of the bottom bar in canvas units; the areas fill the screen above it.
inline constexpr float kBottomBarHeight = 150;

// Tab 0: the challenge list.
void BuildChallengesArea(engine::RectTransform& area, const GameData& data);
// Tab 1: the character's shapes and colours.
CharacterPickers BuildCharacterArea(engine::RectTransform& area, GameData& data);

// Tab 2: the strip of level cards with its buttons, indicators and the level statistics button.
struct GamesArea {
    SwipeController::SceneRefs swipe;
    GamesUIManager::SceneRefs cards;
    engine::GameObject* swipeArea = nullptr;  // takes the drags; the strip lies in it
    engine::Button* levelStatsButton = nullptr;
    engine::Button* rateUsButton = nullptr;
    // Builds the line under the title that says when progress is not kept.
    std::function<engine::Text*()> makeSaveStatusLabel;
    engine::Image* crossPromoImage = nullptr;  // shows the remotely configured picture
    // On each card of the player's own levels, in order: the button of its small menu; on the
    // Create card, the import button.
    std::vector<engine::Button*> ownLevelMenuButtons;
    engine::Button* importButton = nullptr;
};
// The cards of the shipped levels, then of the player's `ownLevels`, then the Create card.
GamesArea BuildGamesArea(engine::RectTransform& area, const Levels& levels,
                         const std::vector<LevelChoice>& ownLevels);

// Tab 3: the game-wide totals.
struct StatisticsArea {
    engine::Text* totalJumpsValue = nullptr;
    engine::Text* totalAttemptsValue = nullptr;
    engine::Text* collectedStarsValue = nullptr;
    engine::Text* completedLevelsValue = nullptr;
};
StatisticsArea BuildStatisticsArea(engine::RectTransform& area);

// Tab 4: volumes, the two toggles and the how-to-play and welcome buttons.
struct SettingsArea {
    engine::Button* howToPlayButton = nullptr;
    engine::Button* welcomeButton = nullptr;
    engine::Toggle* autoRetryToggle = nullptr;
    engine::Toggle* gameOverToggle = nullptr;
    engine::Slider* sfxSlider = nullptr;
    engine::Slider* musicSlider = nullptr;
};
SettingsArea BuildSettingsArea(engine::RectTransform& area);

// The headline at the top of an area.
void AreaTitle(engine::RectTransform& area, const char* text);

}  // namespace game
