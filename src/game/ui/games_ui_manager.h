#pragma once
// The level cards of the games area: each shows its level's name, best progress (a label and a
// bar) and the coins collected in it, read from the saves each time the menu is built; its play
// button enters the level. The player's own levels follow the shipped ones, card for card, and
// the last card creates a new level in the editor.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/save/level_data.h"
#include "game/save/levels.h"
#include "game/state/level_choice.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The coin icons of one card, hidden until the coins are collected.
struct SetOfCoinsUI {
    std::vector<engine::GameObject*> setOfCoins;
};

class GamesUIManager : public engine::Behaviour {
public:
    // One entry per card, in level order (behaviours and objects of the menu scene, not owned).
    struct SceneRefs {
        std::vector<engine::Button*> playButtons;
        std::vector<engine::Text*> percentageTexts;
        std::vector<engine::Image*> fillImage;
        std::vector<SetOfCoinsUI> setOfCoins;
        std::vector<engine::Text*> levelNames;
        // Beside each Play button: the level in practice; under the best, the practice best.
        std::vector<engine::Button*> practiceButtons;
        std::vector<engine::Text*> practiceTexts;
        // The player's own levels, whose cards follow the shipped levels' in this order, and the
        // card after the last that opens the editor.
        std::vector<LevelChoice> ownLevels;
        engine::Button* createButton = nullptr;
    };

    // Where the level-entered events go: the platform analytics service and the game's own
    // tracker, each an event name with one parameter (wired in the scene).
    struct Analytics {
        using Log = std::function<void(const std::string& eventName, const std::string& parameter,
                                       const std::string& value)>;
        Log logPlatformEvent;
        Log trackEvent;
    };

    // `levelsData` holds one entry per level name.
    GamesUIManager(Levels levels, std::vector<LevelData> levelsData, SceneRefs refs);

    void SetAnalytics(Analytics analytics) { _analytics = std::move(analytics); }

    // Enters the level of card `levelIndex` (0-based) as its play button does (its practice
    // button, with `practice`); the card after the last level's opens the editor.
    void OnPlayButtonClicked(int levelIndex, bool practice = false);
    // Opens the level editor on a new level.
    void OpenEditor();
    // The analytics names of a level entered: "<name without spaces>_level_played_<store>"
    // with the level as its parameter, and the game's own tracker event.
    void LogWhichLevelEntered(int levelIndex);

    int cardCount() const { return static_cast<int>(_playButtons.size()); }

    // Binds the play buttons, fills every card from the saves and takes the store flavour.
    void Awake() override;
    void OnDestroy() override;

private:
    Levels _levels;
    std::vector<LevelData> _levelsData;
    std::vector<engine::Ref<engine::Button>> _playButtons;
    std::vector<engine::Ref<engine::Text>> _percentageTexts;
    std::vector<engine::Ref<engine::Image>> _fillImage;
    std::vector<SetOfCoinsUI> _setOfCoins;
    std::vector<engine::Ref<engine::Text>> _levelNames;
    std::vector<engine::Ref<engine::Button>> _practiceButtons;
    std::vector<engine::Ref<engine::Text>> _practiceTexts;
    std::vector<LevelChoice> _ownLevels;
    engine::Ref<engine::Button> _createButton;
    std::string _store;
    Analytics _analytics;
};

}  // namespace game
