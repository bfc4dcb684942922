#include "game/scenes/scenes.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/save/game_data.h"
#include "game/scenes/widgets.h"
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
    cards->OnPlayButtonClicked(level, practice);
    return true;
}

namespace {

// Stands in the editor's place until its scene is built: says so, and leads back to the menu.
void BuildEditorPlaceholderScene() {
    using namespace widgets;
    engine::GameObject& canvas = MakeCanvas("Editor Canvas", 0).gameObject();
    Fill(Stretched(canvas, "Backdrop"), kPanel);
    Label(Row(canvas, "Editor Title", 300, {1400, 120}), "Level editor", 72, kWhite,
          engine::TextAnchor::MiddleCenter, true);
    engine::Button& back =
        MakeButton(Row(canvas, "Menu Button", 700, {400, kTouch}), "Menu", kBack);
    back.onClick.Add([] {
        if (GameManager* game = GameManager::Instance()) game->EnterScene(kMenuScene);
    });
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager& scenes = engine::Engine::Get().scenes();
    scenes.Register(kMenuScene, kMenuSceneName, [] {
        BuildPersistentObjects();
        BuildMenuScene();
    });
    scenes.Register(kLevelScene, kLevelSceneName, [] { BuildLevelScene(); });
    scenes.Register(kEditorScene, kEditorSceneName, [] { BuildEditorPlaceholderScene(); });
}

}  // namespace game
