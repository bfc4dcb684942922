/*
 * Registers the builders of the three scenes and starts a level on request by going through the
 * menu's own cards. EnterLevel changes nothing until its checks have passed, and each failed check
 * writes one line to the error stream.
 */
#include "game/scenes/scenes.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/core/engine.h"
#include "game/save/game_data.h"
#include "game/state/game_manager.h"
#include "game/ui/games_ui_manager.h"

namespace game {

bool EnterLevel(int level, std::ostream& err, bool practice) {
    GameManager* game = GameManager::Instance();
    if (!game) {
        err << "formrun: the menu scene is not loaded (no game manager)\n";
        return false;
    }
    const GameData& data = GameData::Get();
    const int levels = static_cast<int>(data.levels.levelNames.size());
    if (level < 0 || level >= levels) {
        err << fmt::format("formrun: there is no level {} (levels are 0 to {})\n", level,
                           levels - 1);
        return false;
    }
    GamesUIManager* cards = engine::Engine::Get().world().FindObjectOfType<GamesUIManager>();
    if (!cards || level >= cards->cardCount()) {
        err << "formrun: the menu scene has no card for level " << level << "\n";
        return false;
    }
    // The card's handler does the selecting and loading, so a level entered this way follows the
    // same path as a pressed button.
    cards->OnPlayButtonClicked(level, practice);
    return true;
}

void RegisterScenes() {
    engine::SceneManager& scenes = engine::Engine::Get().scenes();
    scenes.Register(kMenuScene, kMenuSceneName, [] {
        // Has to come before the menu, which hands its images to a service made here.
        BuildPersistentObjects();
        BuildMenuScene();
    });
    scenes.Register(kLevelScene, kLevelSceneName, [] { BuildLevelScene(); });
    scenes.Register(kEditorScene, kEditorSceneName, [] { BuildEditorScene(); });
}

}  // namespace game
